// The page's program by library: the bytes of each function body in playroom.wasm, by the
// function's name (a build configured with -DPLAYROOM_WEB_NAMES=ON keeps them), put to the
// library that defines that name (llvm-nm over the web libraries and the build's own; the C++
// library's templates, made where they are used, and all else count as libc, libc++ and
// emscripten's runtime).
//   node bench/web/wasm_sizes.mjs [BUILD_DIR]
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { readFileSync, readdirSync, existsSync } from 'node:fs';
import { homedir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const build = path.resolve(process.argv[2] ?? process.env.PLAYROOM_WEB_BUILD ?? path.join(here, '../../build-web'));

// Function body sizes and names by function index (imported functions come first).
function functions(bytes) {
  let at = 8;
  const leb = () => {
    let result = 0, shift = 0, byte;
    do { byte = bytes[at++]; result += (byte & 0x7f) * 2 ** shift; shift += 7; } while (byte & 0x80);
    return result;
  };
  const text = () => { const n = leb(); at += n; return bytes.toString('utf8', at - n, at); };
  let imported = 0;
  const sizes = new Map(), names = new Map();
  while (at < bytes.length) {
    const id = bytes[at++];
    const size = leb();
    const end = at + size;
    if (id === 2) {
      const limits = () => { const flags = bytes[at++]; leb(); if (flags & 1) leb(); };
      for (let n = leb(); n > 0; --n) {
        text(); text();  // module and field
        const kind = bytes[at++];
        if (kind === 0) { leb(); ++imported; }  // a function: its type
        else if (kind === 1) { at++; limits(); }  // a table
        else if (kind === 2) limits();  // the memory
        else if (kind === 3) at += 2;  // a global
        else { at++; leb(); }  // a tag
      }
    } else if (id === 10) {
      const count = leb();
      for (let i = 0; i < count; ++i) {
        const n = leb();
        sizes.set(imported + i, n);
        at += n;
      }
    } else if (id === 0 && text() === 'name') {
      while (at < end) {
        const kind = bytes[at++], length = leb(), next = at + length;
        if (kind === 1) for (let n = leb(); n > 0; --n) { const index = leb(); names.set(index, text()); }
        at = next;
      }
    }
    at = end;
  }
  if (!names.size) throw new Error(`${build}/playroom.wasm has no function names: configure with -DPLAYROOM_WEB_NAMES=ON`);
  return { sizes, names };
}

// Which library defines each function name.
function libraries() {
  const key = createHash('sha256').update(readFileSync(path.join(here, '../../scripts/web-deps.sh'))).digest('hex').slice(0, 16);
  const root = process.env.PLAYROOM_WEB_DEPS ?? path.join(process.env.XDG_CACHE_HOME ?? path.join(homedir(), '.cache'), 'playroom-web-deps');
  const deps = path.join(root, key);
  const groups = [
    ['SQLite', [`${deps}/lib/libsqlite3.a`]],
    ['libspng, zlib', ['libspng.a', 'libz.a'].map((l) => `${deps}/lib/${l}`)],
    ['giflib, pugixml', ['libgif.a', 'libpugixml.a'].map((l) => `${deps}/lib/${l}`)],
    ['our own', readdirSync(build).filter((f) => /^libplayroom_.*\.a$/.test(f)).map((f) => path.join(build, f))
      .concat(readdirSync(path.join(build, 'CMakeFiles/playroom.dir/web')).filter((f) => f.endsWith('.o'))
        .map((f) => path.join(build, 'CMakeFiles/playroom.dir/web', f)))],
  ];
  const owner = new Map();
  for (const [group, files] of groups) {
    for (const file of files.filter((f) => existsSync(f))) {
      const out = execFileSync('llvm-nm', ['--defined-only', '--no-sort', '--demangle', file], { maxBuffer: 1 << 28, encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
      for (const line of out.split('\n')) {
        const m = line.match(/^\S*\s+[TtWw]\s+(.+)$/);
        if (m && !owner.has(m[1])) owner.set(m[1], group);
      }
    }
  }
  return owner;
}

const wasm = readFileSync(path.join(build, 'playroom.wasm'));
const { sizes, names } = functions(wasm);
const owner = libraries();
const totals = new Map();
let code = 0;
// The C++ library's templates are made where they are used: they count as the C++ library's.
const cxx = /^(\S+ )?std::/;
for (const [index, n] of sizes) {
  const name = names.get(index) ?? '';
  const group = (!cxx.test(name) && owner.get(name)) || 'libc, libc++ and the runtime';
  totals.set(group, (totals.get(group) ?? 0) + n);
  code += n;
}
console.log(`playroom.wasm: ${wasm.length} bytes, ${code} in ${sizes.size} function bodies`);
for (const [group, n] of [...totals].sort((a, b) => b[1] - a[1]))
  console.log(`  ${group}: ${n} bytes, ${((100 * n) / code).toFixed(1)} %`);
