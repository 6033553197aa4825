// The deploy folder (web/deploy.mjs) and how web/serve.mjs serves it: only what the page needs,
// each file under its content's hash and precompressed beside it, sent in the encoding the
// browser accepts, hashed files cached for ever and the rest revalidated, and the page's
// program compiled as it streams in.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { promises as fs } from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { deployDir } from './browser.mjs';
import { startServer, foreverCache } from '../../web/serve.mjs';
import { hashedName } from '../../web/deploy.mjs';
import { openDeployed, openDeployedGame, servedPaths } from './deployed.mjs';
import { waitForScene } from './game.mjs';

async function filesUnder(dir, prefix = '') {
  const out = [];
  for (const entry of await fs.readdir(dir, { withFileTypes: true })) {
    const name = prefix + entry.name;
    if (entry.isDirectory()) out.push(...await filesUnder(path.join(dir, entry.name), `${name}/`));
    else out.push(name);
  }
  return out;
}

test('the deploy folder holds the page, its files under their hashes and compressed copies, and nothing else', async () => {
  const files = JSON.parse(await fs.readFile(path.join(deployDir, 'files.json'), 'utf8'));
  assert.ok(files['playroom.wasm'] && files['playroom.js'] && Object.keys(files).some((n) => n.endsWith('.data')));
  for (const [logical, served] of Object.entries(files)) {
    assert.equal(hashedName(logical, await fs.readFile(path.join(deployDir, served))), served, logical);
  }
  const plain = new Set(['index.html', 'sw.js', 'files.json', ...Object.values(files)]);
  const stray = [];
  for (const name of await filesUnder(deployDir)) {
    const original = name.replace(/\.(br|gz)$/, '');
    if (!plain.has(original)) stray.push(name);
    else if (original !== name) {
      const bytes = await fs.readFile(path.join(deployDir, name));
      const unpacked = name.endsWith('.br') ? zlib.brotliDecompressSync(bytes) : zlib.gunzipSync(bytes);
      assert.ok(unpacked.equals(await fs.readFile(path.join(deployDir, original))), `${name} unpacks to ${original}`);
    }
  }
  assert.deepEqual(stray, []);
  for (const name of ['index.html', 'sw.js', files['playroom.wasm'], files['playroom.js']]) {
    assert.ok(plain.has(name) && (await fs.stat(path.join(deployDir, `${name}.br`))).size > 0, `${name}.br`);
  }
});

// A request with the given headers: its status, headers and the length of its body.
const get = (origin, pathname, headers = {}) => new Promise((resolve, reject) => {
  http.get(`${origin}${pathname}`, { headers }, (res) => {
    let length = 0;
    res.on('data', (chunk) => { length += chunk.length; });
    res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, length }));
  }).on('error', reject);
});

test('served as a static host serves it: the encoding asked for, types, and caching by name', async () => {
  const files = JSON.parse(await fs.readFile(path.join(deployDir, 'files.json'), 'utf8'));
  const wasm = `/${files['playroom.wasm']}`;
  const size = async (name) => (await fs.stat(path.join(deployDir, name))).size;
  const server = await startServer(deployDir);
  try {
    const page = await get(server.origin, '/', { 'Accept-Encoding': 'gzip, deflate, br' });
    assert.equal(page.status, 200);
    assert.equal(page.headers['content-encoding'], 'br');
    assert.equal(page.headers['content-type'], 'text/html; charset=utf-8');
    assert.equal(page.headers['cache-control'], 'no-cache');
    assert.equal(page.headers.vary, 'Accept-Encoding');
    assert.equal(page.length, await size('index.html.br'));
    assert.equal((await get(server.origin, '/', { 'Accept-Encoding': 'br', 'If-None-Match': page.headers.etag })).status, 304);
    assert.equal((await get(server.origin, '/sw.js')).headers['cache-control'], 'no-cache');

    const cases = [
      { accept: 'br;q=1.0, gzip;q=0.5', encoding: 'br', file: `${files['playroom.wasm']}.br` },
      { accept: 'gzip', encoding: 'gzip', file: `${files['playroom.wasm']}.gz` },
      { accept: 'br;q=0, gzip', encoding: 'gzip', file: `${files['playroom.wasm']}.gz` },
      { accept: 'identity', encoding: undefined, file: files['playroom.wasm'] },
    ];
    for (const { accept, encoding, file } of cases) {
      const answer = await get(server.origin, wasm, { 'Accept-Encoding': accept });
      assert.equal(answer.headers['content-encoding'], encoding, accept);
      assert.equal(answer.headers['content-type'], 'application/wasm');
      assert.equal(answer.headers['cache-control'], foreverCache);
      assert.equal(answer.length, await size(file), accept);
    }
    assert.equal((await get(server.origin, '/playroom.wasm')).status, 404, 'only hashed names are served');
  } finally {
    await server.close();
  }
});

test('the page compiles its program as it streams in and asks only for files of its deploy', async () => {
  const session = await openDeployed();
  try {
    const { page, lines, paths } = await openDeployedGame(session);
    await waitForScene(page, 'MenuSence');
    const files = JSON.parse(await fs.readFile(path.join(deployDir, 'files.json'), 'utf8'));
    assert.ok(!lines.some((l) => /streaming compil|falling back to ArrayBuffer|pageerror/i.test(l)), lines.join('\n'));
    assert.deepEqual(paths.filter((p) => !servedPaths(files).has(p)), []);
    assert.ok(paths.includes(`/${files['playroom.wasm']}`));
  } finally {
    await session.close();
  }
});
