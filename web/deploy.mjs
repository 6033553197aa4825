// The deploy folder: what a static host serves, made from the web build's output.
//   node web/deploy.mjs BUILD_DIR OUT_DIR [--no-compress]
// The page's files are those BUILD_DIR/deploy-files.txt names (files or folders, one a line,
// relative to BUILD_DIR; the build writes it) and every .data package beside the page. Each gets
// its content's hash in its name, so a host may cache it for ever; the page (index.html), other
// HTML pages (opened by their address), sw.js and files.json keep their names and are
// revalidated. files.json maps each logical name to the name served, the page carries the same
// map for Module.locateFile, and the service worker precaches what it lists. Each file that
// compresses is also written as .br and .gz. The same build gives the same bytes.
import { createHash } from 'node:crypto';
import { promises as fs } from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { promisify } from 'node:util';
import zlib from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
const brotli = promisify(zlib.brotliCompress);
const gzip = promisify(zlib.gzip);

const sha = (...parts) => {
  const hash = createHash('sha256');
  for (const part of parts) hash.update(part);
  return hash.digest('hex').slice(0, 16);
};

// "fonts/a.ttc" + hash -> "fonts/a.<hash>.ttc"; HTML pages keep their names.
export function hashedName(logical, bytes) {
  if (logical.endsWith('.html')) return logical;
  const dot = logical.lastIndexOf('.');
  const hash = sha(bytes);
  return dot > logical.lastIndexOf('/') ? `${logical.slice(0, dot)}.${hash}${logical.slice(dot)}` : `${logical}.${hash}`;
}

async function filesUnder(root, entry) {
  const at = path.join(root, entry);
  const stat = await fs.stat(at).catch(() => null);
  if (!stat) throw new Error(`deploy: ${at} is listed in deploy-files.txt but was not built`);
  if (!stat.isDirectory()) return [entry];
  const out = [];
  for (const name of (await fs.readdir(at)).sort()) out.push(...await filesUnder(root, `${entry}/${name}`));
  return out;
}

// The page's files in the build folder: what deploy-files.txt lists, and the .data packages
// beside the page that no other page (a test page) owns.
async function pageFiles(build, page) {
  const listed = (await fs.readFile(path.join(build, 'deploy-files.txt'), 'utf8'))
    .split('\n').map((l) => l.trim()).filter(Boolean);
  const top = await fs.readdir(build);
  const stem = (name) => name.slice(0, name.lastIndexOf('.'));
  const otherPages = new Set(top.filter((n) => n.endsWith('.html') && n !== page).map(stem));
  const packages = top.filter((n) => n.endsWith('.data') && !otherPages.has(stem(n)));
  const files = new Set();
  for (const entry of [...listed, ...packages]) for (const f of await filesUnder(build, entry)) files.add(f);
  return [...files].sort();
}

// The web app manifests, one a language, with the icons' served names.
function manifests(source, served) {
  const out = {};
  for (const [language, texts] of Object.entries(source.languages)) {
    const icons = source.icons.map((icon) => ({ ...icon, src: served(icon.src) }));
    out[texts.file] = JSON.stringify({ ...source.common, ...texts.fields, lang: language, icons }, null, 2) + '\n';
  }
  return out;
}

// Writes `bytes` at `name` in `out`, with .br and .gz beside it when they save at least a KiB
// on the wire (a package of PNG pictures still saves a few per cent); a hashed file's
// compressed copies already in `previous` are taken from there.
export const worthServing = (packed, bytes) => packed.length + 1024 <= bytes.length;

async function writeServed(out, previous, name, bytes, { compress, hashed }) {
  const at = path.join(out, name);
  await fs.mkdir(path.dirname(at), { recursive: true });
  await fs.writeFile(at, bytes);
  if (!compress) return;
  const encoders = {
    br: (b) => brotli(b, { params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
      [zlib.constants.BROTLI_PARAM_LGWIN]: 24,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: b.length,
    } }),
    gz: (b) => gzip(b, { level: 9 }),
  };
  await Promise.all(Object.entries(encoders).map(async ([ext, encode]) => {
    const old = hashed && previous ? await fs.readFile(path.join(previous, `${name}.${ext}`)).catch(() => null) : null;
    const packed = old ?? await encode(bytes);
    if (worthServing(packed, bytes)) await fs.writeFile(`${at}.${ext}`, packed);
  }));
}

// Makes `out` from the build folder; returns { version, files } (files: the served name of
// each logical name). `out` is replaced whole, so a server never serves two deploys mixed.
export async function deploy(build, out, { compress = true } = {}) {
  const pageName = 'playroom.html';
  const logical = await pageFiles(build, pageName);
  const contents = new Map();
  for (const name of logical) contents.set(name, await fs.readFile(path.join(build, name)));

  const files = {};
  for (const [name, bytes] of contents) files[name] = hashedName(name, bytes);
  const manifestSource = JSON.parse(await fs.readFile(path.join(here, 'manifest.json'), 'utf8'));
  const served = (name) => {
    if (!files[name]) throw new Error(`deploy: ${name} is named by the page or manifest but not built`);
    return files[name];
  };
  for (const [name, text] of Object.entries(manifests(manifestSource, served))) {
    contents.set(name, Buffer.from(text));
    files[name] = hashedName(name, contents.get(name));
  }
  const sorted = Object.fromEntries(Object.entries(files).sort(([a], [b]) => (a < b ? -1 : 1)));
  const filesJson = JSON.stringify(sorted, null, 2) + '\n';

  // The page: every src or href naming one of the files names its served copy, and the map
  // comes in before the page's own script, which looks every file up in it.
  let page = (await fs.readFile(path.join(build, pageName), 'utf8'))
    .replace(/\b(src|href)="([^"]+)"/g, (whole, attribute, value) =>
      (sorted[value] ? `${attribute}="${sorted[value]}"` : whole));
  const version = sha(filesJson, page);
  const map = `<script>window.playroomFiles = ${JSON.stringify(sorted)}; window.playroomVersion = "${version}";</script>\n`;
  if (!page.includes('</head>')) throw new Error(`deploy: ${pageName} has no </head>`);
  page = page.replace('</head>', `${map}</head>`);

  const worker = `const deploy = ${JSON.stringify({ version, files: ['./', ...Object.values(sorted)] })};\n` +
    await fs.readFile(path.join(here, 'service-worker.js'), 'utf8');

  const same = async (name, text) => (await fs.readFile(path.join(out, name), 'utf8').catch(() => null)) === text;
  const compressed = await fs.stat(path.join(out, 'index.html.br')).then(() => true, () => false);
  if (await same('files.json', filesJson) && await same('index.html', page) && await same('sw.js', worker) &&
      compressed === compress) {
    return { version, files: sorted, unchanged: true };
  }

  const next = `${out}.new`;
  await fs.rm(next, { recursive: true, force: true });
  await fs.mkdir(next, { recursive: true });
  const previous = await fs.stat(out).then(() => out, () => null);
  const jobs = [...contents].map(([name, bytes]) => [sorted[name], bytes, sorted[name] !== name]);
  jobs.push(['index.html', Buffer.from(page), false], ['sw.js', Buffer.from(worker), false],
    ['files.json', Buffer.from(filesJson), false]);
  await Promise.all(jobs.map(([name, bytes, hashed]) => writeServed(next, previous, name, bytes, { compress, hashed })));
  const old = `${out}.old`;
  await fs.rm(old, { recursive: true, force: true });
  if (previous) await fs.rename(out, old);
  await fs.rename(next, out);
  await fs.rm(old, { recursive: true, force: true });
  return { version, files: sorted };
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const args = process.argv.slice(2);
  const compress = !args.includes('--no-compress');
  const [build, out] = args.filter((a) => !a.startsWith('--'));
  if (!build || !out) {
    console.error('usage: node web/deploy.mjs BUILD_DIR OUT_DIR [--no-compress]');
    process.exit(2);
  }
  const { version, files, unchanged } = await deploy(path.resolve(build), path.resolve(out), { compress });
  console.log(`deploy ${version}: ${Object.keys(files).length} files in ${path.resolve(out)}${unchanged ? ' (as it was)' : ''}`);
}
