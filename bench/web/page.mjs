// Browser benchmarks of the web build (after `bash scripts/web.sh --build-only` and
// `npm ci --prefix tests/web`):
//   node bench/web/page.mjs [LOADS]
// - page load to an interactive menu (navigation start to the first frame of the menu scene,
//   which takes touches at once), median of LOADS fresh profiles from the local server, in an
//   English and a Chinese browser;
// - download size: playroom.html + .js + .wasm + playroom-start.data (what the menu waits
//   for), the later packages, and the fallback fonts (fonts/: fetched when a text box takes the
//   keyboard), raw, gzip -9 and brotli;
// - frame cost (step and draw) in the browser on the menu and on a quiz level (the busiest
//   drawn scene on the desktop), median and 95th percentile over some seconds;
// - the storage journal: the data directory's files after that play, and the cost of copying
//   all of them into localStorage, the most a frame that changed the directory pays (median of
//   batches).
import { readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { gzipSync, brotliCompressSync, constants } from 'node:zlib';
import { buildDir, openBrowser } from '../../tests/web/browser.mjs';
import { openGame, waitForScene, agreeToTerms, tapNode } from '../../tests/web/game.mjs';

const loads = Number(process.argv[2] ?? 7);
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const p95 = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length * 0.95)]; };
const mb = (n) => (n / 1e6).toFixed(2) + ' MB';

// Download size.
const sizes = (files) => {
  let raw = 0, gz = 0, br = 0;
  for (const file of files) {
    const bytes = readFileSync(path.join(buildDir, file));
    const g = gzipSync(bytes, { level: 9 }).length;
    const b = brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
    console.log(`${file}: ${mb(bytes.length)} (gzip ${mb(g)}, brotli ${mb(b)})`);
    raw += bytes.length; gz += g; br += b;
  }
  return { raw, gz, br };
};
const first = sizes(['playroom.html', 'playroom.js', 'playroom.wasm', 'playroom-start.data']);
console.log(`download to the menu: ${mb(first.raw)}, gzip -9 ${mb(first.gz)}, brotli ${mb(first.br)}`);
const later = sizes(readdirSync(buildDir).filter((f) => /^playroom-(?!start)[a-z]+\.data$/.test(f)));
console.log(`the later packages: ${mb(later.raw)}, gzip -9 ${mb(later.gz)}, brotli ${mb(later.br)}`);
const fonts = sizes(readdirSync(path.join(buildDir, 'fonts')).map((f) => `fonts/${f}`));
console.log(`the fallback fonts: ${mb(fonts.raw)}, gzip -9 ${mb(fonts.gz)}, brotli ${mb(fonts.br)}`);
console.log(`in all: ${mb(first.raw + later.raw + fonts.raw)}, gzip -9 ${mb(first.gz + later.gz + fonts.gz)}, brotli ${mb(first.br + later.br + fonts.br)}`);

const session = await openBrowser();
try {
  // Page load to an interactive menu, in English (without the fonts) and in Chinese (the game
  // starts once the fonts are in).
  for (const locale of ['en-US', 'zh-CN']) {
    const times = [];
    for (let i = 0; i < loads; ++i) {
      const context = await session.browser.newContext({ viewport: { width: 800, height: 480 }, locale });
      const page = await context.newPage();
      await page.goto(`${session.server.origin}/playroom.html`);
      await page.waitForFunction(() => (window.playroomEvents ?? []).some((e) => e.type === 'scene' && e.layer === 'MenuSence'), null, { polling: 'raf' });
      times.push(await page.evaluate(() => performance.now()));
      await context.close();
    }
    console.log(`page load to interactive menu (${locale}): median ${median(times).toFixed(0)} ms over ${loads} loads (${times.map((t) => t.toFixed(0)).join(', ')})`);
  }

  // Frame cost.
  const { page } = await openGame(session);
  const frameTimes = async () => JSON.parse(await page.evaluate(() => Module.ccall('playroom_web_frame_times', 'string', [], [])));
  const measure = async (name, seconds) => {
    await page.waitForTimeout(seconds * 1000);
    const ms = (await frameTimes()).slice(-Math.round(seconds * 40));
    console.log(`frame (step + draw) on ${name}: median ${median(ms).toFixed(2)} ms, 95th percentile ${p95(ms).toFixed(2)} ms, worst ${Math.max(...ms).toFixed(2)} ms over ${ms.length} frames`);
  };
  await agreeToTerms(page);
  await measure('the menu', 5);
  await tapNode(page, 'texture=btn_start1.png');
  await waitForScene(page, 'GateSence');
  await tapNode(page, 'texture=gate2.png');
  await waitForScene(page, 'Game516GateSence');
  await tapNode(page, 'texture=game516_gate_btn1.png');
  await waitForScene(page, 'GameSence516');
  await measure('a quiz level (question, answers, wires, countdown)', 8);

  const journal = await page.evaluate(() => {
    const storage = Module.playroomStorage;
    const files = [];
    const walk = (dir) => FS.readdir(dir).filter((n) => n !== '.' && n !== '..').forEach((name) => {
      const at = `${dir}/${name}`, stat = FS.stat(at);
      if (FS.isDir(stat.mode)) walk(at);
      else files.push({ at, size: stat.size });
    });
    walk(storage.dir);
    const batches = [];
    for (let b = 0; b < 15; ++b) {
      const start = performance.now();
      for (let i = 0; i < 20; ++i) {
        files.forEach((f) => storage.touched.add(f.at));
        storage.writeJournal();
      }
      batches.push((performance.now() - start) / 20);
    }
    return { files, batches, stored: localStorage.getItem('playroom-storage-journal').length };
  });
  console.log(`data directory: ${journal.files.map((f) => `${f.at} ${f.size} B`).join(', ')}`);
  console.log(`journal write of all of it (${journal.stored} characters): median ${median(journal.batches).toFixed(3)} ms`);
} finally {
  await session.close();
}
