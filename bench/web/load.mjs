// The game's page beside the same menu built on PixiJS (bench/web/pixi), both served as a static
// host serves them (web/serve.mjs over the deploy folder and a copy of the PixiJS page with
// its files precompressed the same way), cold loads on Lighthouse's mobile profile in fresh
// browser contexts (bench/web/throttled.mjs), medians of RUNS:
// - the first picture (first contentful paint: the game's own loading screen) and the first
//   frame of the game's loading scene;
// - the interactive menu (the first frame of the menu scene, which takes touches at once) and
//   the bytes on the wire by then, in an English and a Chinese browser;
// - the frame work on the menu with the CPU four times slower: the main thread's busy time per
//   animation frame.
//   node bench/web/load.mjs [RUNS]
// after `bash scripts/web.sh --build-only`, `npm ci --prefix tests/web`, and
// `npm ci --prefix bench/web/pixi && npm run build --prefix bench/web/pixi`.
import { promises as fs } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import zlib from 'node:zlib';
import { createRequire } from 'node:module';
import { buildDir, deployDir } from '../../tests/web/browser.mjs';
import { startServer } from '../../web/serve.mjs';
import { worthServing } from '../../web/deploy.mjs';
import { coldLoad, median, mobile } from './throttled.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
// The browser tests' playwright-core.
const { chromium } = createRequire(path.join(here, '../../tests/web/package.json'))('playwright-core');
const runs = Number(process.argv[2] ?? 5);
const brotli = promisify(zlib.brotliCompress), gzip = promisify(zlib.gzip);

// A file served as the deploy step writes it: beside it .br and .gz when they save a KiB.
async function serve(at, bytes) {
  await fs.mkdir(path.dirname(at), { recursive: true });
  await fs.writeFile(at, bytes);
  const br = await brotli(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_LGWIN]: 24 } });
  const gz = await gzip(bytes, { level: 9 });
  if (worthServing(br, bytes)) await fs.writeFile(`${at}.br`, br);
  if (worthServing(gz, bytes)) await fs.writeFile(`${at}.gz`, gz);
}

// The PixiJS page with the pack's files it loads, in the pack's folders.
async function pixiSite(into) {
  const dist = path.join(here, 'pixi/dist/menu.js');
  await fs.access(dist).catch(() => { throw new Error('build the PixiJS page first: npm run build --prefix bench/web/pixi'); });
  await serve(path.join(into, 'menu.js'), await fs.readFile(dist));
  const pack = path.join(buildDir, 'assets');
  const copy = async (from, name) => serve(path.join(into, 'assets', name), await fs.readFile(from));
  const copies = {};
  for (const dir of ['', 'zh-Hans']) {
    for (const name of await fs.readdir(path.join(pack, dir))) {
      if (!/^(?!game\d)[a-z_0-9]+\.(png|mp3|plist)$/.test(name)) continue;
      await copy(path.join(pack, dir, name), path.join(dir, name));
      if (dir) (copies[dir] ??= []).push(name);
    }
  }
  const page = (await fs.readFile(path.join(here, 'pixi/index.html'), 'utf8'))
    .replace('<script type="module"', `<script>window.benchPack = ${JSON.stringify(copies)};</script>\n<script type="module"`);
  await serve(path.join(into, 'index.html'), Buffer.from(page));
  await copy('/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf', 'LiberationSans-Regular.ttf');
}

const root = await fs.mkdtemp(path.join(tmpdir(), 'playroom-bench-'));
await fs.symlink(deployDir, path.join(root, 'game'));
await pixiSite(path.join(root, 'pixi'));
const server = await startServer(root);
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  headless: true,
  chromiumSandbox: process.getuid() !== 0,
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'],
});
const ms = (x) => (x == null ? '-' : `${(x / 1000).toFixed(2)} s`);
const kb = (x) => `${(x / 1e3).toFixed(0)} kB`;
const pages = [
  { name: 'the game', url: `${server.origin}/game/`, locales: ['en-US', 'zh-CN'] },
  { name: 'PixiJS', url: `${server.origin}/pixi/`, locales: ['en-US', 'zh-CN'] },
];
const results = {};
try {
  for (const page of pages) {
    for (const locale of page.locales) {
      const loads = [];
      for (let i = 0; i < runs; ++i) {
        const load = await coldLoad(browser, page.url, { locale });
        loads.push(load);
        await load.context.close();
      }
      const m = (key) => median(loads.map((l) => l[key]));
      results[`${page.name} ${locale}`] = { fcp: m('fcp'), scene: m('firstScene'), menu: m('until'), bytes: m('bytes') };
      console.log(`${page.name} (${locale}), ${runs} cold loads on the mobile profile: first picture ${ms(m('fcp'))}, ` +
        `loading scene ${ms(m('firstScene'))}, interactive menu ${ms(m('until'))} ` +
        `(${loads.map((l) => (l.until / 1000).toFixed(1)).join(', ')}), ${kb(m('bytes'))} on the wire by then`);
      console.log(`  by file: ${Object.entries(loads.at(-1).byUrl).map(([f, n]) => `${f} ${kb(n)}`).join(', ')}`);
    }
  }

  // Frame work on the menu, the CPU four times slower and the network not held back: the main
  // thread's busy time (all its tasks: script, style, layout, paint, GC) per animation frame
  // over some seconds, and the game's own step and draw.
  for (const page of pages) {
    const load = await coldLoad(browser, page.url, { profile: { ...mobile, latency: 0, down: 1e9, up: 1e9 } });
    await load.page.waitForTimeout(2000);
    const cdp = await load.context.newCDPSession(load.page);
    await cdp.send('Performance.enable');
    const busy = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
    const frames = () => load.page.evaluate(() => new Promise((resolve) => {
      let n = 0;
      const end = performance.now() + 5000;
      const tick = () => { ++n; if (performance.now() < end) requestAnimationFrame(tick); else resolve(n); };
      requestAnimationFrame(tick);
    }));
    const before = await busy();
    const n = await frames();
    const perFrame = ((await busy()) - before) * 1000 / n;
    const own = page.name === 'the game'
      ? JSON.parse(await load.page.evaluate(() => Module.ccall('playroom_web_frame_times', 'string', [], []))).slice(-200) : null;
    await load.context.close();
    results[`${page.name} frame`] = { perFrame };
    console.log(`${page.name}: main-thread work on the menu (CPU 4x) ${perFrame.toFixed(2)} ms per animation frame over ${n} frames` +
      (own ? `; the game's step and draw: median ${median(own).toFixed(2)} ms` : ''));
  }

  for (const locale of ['en-US', 'zh-CN']) {
    const ours = results[`the game ${locale}`], ref = results[`PixiJS ${locale}`];
    console.log(`ratios to PixiJS (${locale}): interactive menu ${(ours.menu / ref.menu).toFixed(2)}x, ` +
      `bytes to the menu ${(ours.bytes / ref.bytes).toFixed(2)}x`);
  }
  console.log(`main-thread work per frame to PixiJS's: ${(results['the game frame'].perFrame / results['PixiJS frame'].perFrame).toFixed(2)}x`);
} finally {
  await browser.close();
  await server.close();
  await fs.rm(root, { recursive: true, force: true });
}
