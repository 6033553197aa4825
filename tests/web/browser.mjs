// Test harness: Debian's chromium, headless, driven by playwright-core, on pages the build
// folder serves from 127.0.0.1.
import { chromium } from 'playwright-core';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer } from '../../web/serve.mjs';

export const buildDir = path.resolve(
  process.env.PLAYROOM_WEB_BUILD ?? path.join(path.dirname(fileURLToPath(import.meta.url)), '../../build-web'));

// Debian's chromium, headless, with more flags `args`.
export const launchOptions = (args = []) => ({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  headless: true,
  chromiumSandbox: process.getuid() !== 0,
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', ...args],
});

// The folder a static host would serve (web/deploy.mjs): the page as index.html.
export const deployDir = path.join(buildDir, 'deploy');

// A fresh browser (its own temporary profile) and a server for the build folder (or `root`);
// `args` are more chromium flags.
export async function openBrowser({ routes, args = [], root = buildDir } = {}) {
  const server = await startServer(root, { routes });
  const browser = await chromium.launch(launchOptions(args));
  const newContext = (options = {}) => browser.newContext({ viewport: { width: 800, height: 480 }, ...options });
  const context = await newContext();
  return {
    server, browser, context,
    // A context of its own (no stored data, no cache), with playwright's context options.
    newContext,
    async close() {
      await browser.close();
      await server.close();
    },
  };
}

// A route for the feedback endpoint: answers "ok" and records each request in `into` as
// { path, type, body }.
export function recordRequests(into) {
  return (req, res) => {
    let body = '';
    req.setEncoding('utf8');
    req.on('data', (chunk) => { body += chunk; });
    req.on('end', () => {
      into.push({ path: req.url, type: req.headers['content-type'], body });
      res.writeHead(200, { 'Content-Type': 'text/plain' }).end('ok');
    });
  };
}

// Opens a page and records every line it writes to the console.
export async function openPage(context, url) {
  const page = await context.newPage();
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (error) => lines.push(`pageerror: ${error.message}`));
  await page.goto(url);
  return { page, lines };
}

// Waits until a console line matches, and returns it.
export async function waitForLine(lines, pattern, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const line = lines.find((l) => pattern.test(l));
    if (line) return line;
    if (Date.now() > end) throw new Error(`no console line matching ${pattern}; saw:\n${lines.join('\n')}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// Gives the page `window.decodePng(base64)`: a PNG's ImageData, decoded by the browser itself.
export async function installPngDecoder(page) {
  await page.evaluate(() => {
    window.decodePng ??= async (b64) => {
      const image = new Image();
      image.src = `data:image/png;base64,${b64}`;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const ctx = canvas.getContext('2d');
      ctx.drawImage(image, 0, 0);
      return ctx.getImageData(0, 0, image.width, image.height);
    };
  });
}

// The RGBA of pixel (x, y) of a PNG, decoded by the browser itself.
export async function pngPixel(page, png, x, y) {
  await installPngDecoder(page);
  return page.evaluate(async ({ b64, x, y }) => {
    const { data, width } = await window.decodePng(b64);
    return Array.from(data.subarray((y * width + x) * 4, (y * width + x) * 4 + 4));
  }, { b64: png.toString('base64'), x, y });
}
