// The menu in the browser looks like the desktop build's offscreen render of the same moment.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { openBrowser } from './browser.mjs';
import { openGame, waitForScene, tapNode } from './game.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const desktop = process.env.PLAYROOM_BINARY ?? path.join(repo, 'build/playroom');

// Share of pixels whose colour differs by more than `threshold` in some channel, and the mean
// difference per channel, decoded and compared by the browser.
async function compare(page, a, b, threshold) {
  return page.evaluate(async ({ a, b, threshold }) => {
    const pixels = async (b64) => {
      const image = new Image();
      image.src = `data:image/png;base64,${b64}`;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const ctx = canvas.getContext('2d');
      ctx.drawImage(image, 0, 0);
      return ctx.getImageData(0, 0, image.width, image.height);
    };
    const [x, y] = [await pixels(a), await pixels(b)];
    if (x.width !== y.width || x.height !== y.height) return { size: [x.width, x.height, y.width, y.height] };
    let off = 0, sum = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      let worst = 0;
      for (let c = 0; c < 3; ++c) {
        const d = Math.abs(x.data[i + c] - y.data[i + c]);
        sum += d;
        worst = Math.max(worst, d);
      }
      if (worst > threshold) ++off;
    }
    const n = x.data.length / 4;
    return { off: off / n, mean: sum / (3 * n) };
  }, { a: a.toString('base64'), b: b.toString('base64'), threshold });
}

// Waits until the game has stepped `frame` frames.
const frameReached = (page, frame) => page.waitForFunction(
  (f) => JSON.parse(Module.ccall('playroom_web_frame_times', 'string', [], [])).length >= f, frame, { polling: 'raf' });

test('the menu matches the desktop offscreen render', { skip: !existsSync(desktop) && `no desktop build at ${desktop}` }, async (t) => {
  const dir = mkdtempSync(path.join(tmpdir(), 'playroom-look-'));
  try {
    const reference = path.join(dir, 'menu.png');
    execFileSync(desktop, ['--headless', '--data-dir', path.join(dir, 'data'), '--script', '-'], {
      input: `wait 1\ntap-node texture=yszc_btn_ok.png\nwait 1\nscreenshot ${reference}\n`,
      stdio: ['pipe', 'ignore', 'inherit'],
    });
    const session = await openBrowser();
    try {
      const { page } = await openGame(session);
      await waitForScene(page, 'MenuSence');
      await frameReached(page, 40);
      await tapNode(page, 'texture=yszc_btn_ok.png');
      await frameReached(page, 80);
      const shot = await page.locator('#canvas').screenshot();
      const result = await compare(page, shot, readFileSync(reference), 48);
      t.diagnostic(`browser vs desktop: ${JSON.stringify(result)}`);
      assert.ok(result.off < 0.05 && result.mean < 8, `browser vs desktop: ${JSON.stringify(result)}`);
    } finally {
      await session.close();
    }
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
