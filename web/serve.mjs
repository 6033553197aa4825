// Serves a folder on 127.0.0.1 as a static host or CDN would (browsers will not run the .wasm
// from a file:// page):
//   node web/serve.mjs DIR [--port N] [--page NAME]   prints the page's URL, serves until killed
// - a file precompressed beside it (NAME.br, NAME.gz) goes out in the encoding the browser
//   accepts, with Content-Encoding and Vary: Accept-Encoding;
// - the type by the name's extension (application/wasm for streaming compilation);
// - a name with its content's hash in it (name.0123456789abcdef.ext, web/deploy.mjs) may be
//   cached for ever; anything else (the page, sw.js, files.json) is revalidated: no-cache and
//   an ETag;
// - a folder's address serves its index.html.
// The browser tests import startServer() and stop it themselves.
import { createServer } from 'node:http';
import { createReadStream, promises as fs } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.ico': 'image/x-icon',
  '.svg': 'image/svg+xml', '.css': 'text/css', '.txt': 'text/plain; charset=utf-8',
  '.ttf': 'font/ttf', '.ttc': 'font/collection',
};
const hashed = /\.[0-9a-f]{16}(\.[^./]+)?$/;
export const foreverCache = 'public, max-age=31536000, immutable';

// The content codings the request accepts ("br", "gzip").
function accepted(header = '') {
  const q = {};
  for (const part of header.split(',')) {
    const [name, ...params] = part.trim().split(';');
    const weight = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    q[name.toLowerCase()] = weight ? Number(weight.slice(2)) : 1;
  }
  return new Set(['br', 'gzip'].filter((name) => (q[name] ?? q['*'] ?? 0) > 0));
}

const stat = (file) => fs.stat(file).then((s) => (s.isFile() ? s : null), () => null);

// Extra routes (path prefix -> handler(req, res)) let a test answer some paths itself;
// setRoot() serves another folder from the next request on.
export async function startServer(root, { port = 0, routes = {} } = {}) {
  let base = path.resolve(root);
  const server = createServer(async (req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    for (const [prefix, handler] of Object.entries(routes)) {
      if (url.pathname.startsWith(prefix)) return handler(req, res);
    }
    if (req.method !== 'GET' && req.method !== 'HEAD') return res.writeHead(405, { Allow: 'GET, HEAD' }).end();
    const at = base;
    let file = path.resolve(at, '.' + decodeURIComponent(url.pathname));
    if (file !== at && !file.startsWith(at + path.sep)) return res.writeHead(403).end();
    if (url.pathname.endsWith('/')) file = path.join(file, 'index.html');
    const plain = await stat(file);
    if (!plain) return res.writeHead(404).end();
    let sent = { file, size: plain.size, mtime: plain.mtimeMs }, encoding = null, compressed = false;
    const accepts = accepted(req.headers['accept-encoding']);
    for (const [name, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
      const s = await stat(file + suffix);
      if (!s) continue;
      compressed = true;
      if (!encoding && accepts.has(name)) {
        sent = { file: file + suffix, size: s.size, mtime: s.mtimeMs };
        encoding = name;
      }
    }
    const etag = `"${sent.size.toString(16)}-${Math.floor(sent.mtime).toString(16)}${encoding ? '-' + encoding : ''}"`;
    const headers = {
      'Content-Type': types[path.extname(file)] ?? 'application/octet-stream',
      'Cache-Control': hashed.test(path.basename(file)) ? foreverCache : 'no-cache',
      ETag: etag,
    };
    if (encoding) headers['Content-Encoding'] = encoding;
    if (compressed) headers.Vary = 'Accept-Encoding';
    if (req.headers['if-none-match'] === etag) return res.writeHead(304, headers).end();
    res.writeHead(200, { ...headers, 'Content-Length': sent.size });
    if (req.method === 'HEAD') return res.end();
    createReadStream(sent.file).pipe(res);
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', resolve);
  });
  const origin = `http://127.0.0.1:${server.address().port}`;
  return {
    origin, server,
    setRoot: (dir) => { base = path.resolve(dir); },
    close: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    }),
  };
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const i = args.indexOf(name);
    return i >= 0 ? args.splice(i, 2)[1] : fallback;
  };
  const port = Number(option('--port', '8000'));
  const page = option('--page', '');
  const root = args[0] ?? '.';
  const { origin } = await startServer(root, { port });
  console.log(`Serving ${path.resolve(root)} at ${origin}/${page}  (Ctrl-C stops)`);
}
