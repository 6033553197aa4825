// The menu in the browser looks like the desktop build's offscreen render of the same moment.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { installPngDecoder, openBrowser } from './browser.mjs';
import { openGame, waitForScene, waitForEvent, tapNode, agreeToTerms } from './game.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const desktop = process.env.PLAYROOM_BINARY ?? path.join(repo, 'build/playroom');

// Share of pixels whose colour differs by more than `threshold` in some channel, and the mean
// difference per channel, decoded and compared by the browser.
async function compare(page, a, b, threshold) {
  await installPngDecoder(page);
  return page.evaluate(async ({ a, b, threshold }) => {
    const pixels = window.decodePng;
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

test('the menu is drawn again once a lost WebGL context is given back', async (t) => {
  const session = await openBrowser();
  try {
    const { page, lines } = await openGame(session);
    await waitForScene(page, 'MenuSence');
    await tapNode(page, 'texture=yszc_btn_ok.png');
    await frameReached(page, 80);
    const before = await page.locator('#canvas').screenshot();
    const stepped = async (n) => {
      const from = await page.evaluate(() => Module.ccall('playroom_web_frame', 'number', [], []));
      await page.waitForFunction((f) => Module.ccall('playroom_web_frame', 'number', [], []) >= f, from + n, { polling: 'raf' });
    };
    await page.evaluate(() => {
      window.playroomLoseContext = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
      window.playroomLoseContext.loseContext();
    });
    await stepped(10);
    await page.evaluate(() => window.playroomLoseContext.restoreContext());
    await stepped(10);
    const after = await page.locator('#canvas').screenshot();
    const result = await compare(page, before, after, 48);
    t.diagnostic(`before vs after the loss: ${JSON.stringify(result)}`);
    // The menu's letters and stars move between the two; an undrawn canvas differs everywhere.
    assert.ok(result.off < 0.2 && result.mean < 15, `before vs after the loss: ${JSON.stringify(result)}\n${lines.join('\n')}`);
  } finally {
    await session.close();
  }
});

// Shares of the pixels of `shots` (PNGs) that show only `a`, and only `b` (within 24 a channel).
async function showing(page, a, b, shots) {
  await installPngDecoder(page);
  return page.evaluate(async ({ a, b, shots }) => {
    const pixels = async (b64) => (await window.decodePng(b64)).data;
    const [x, y] = [await pixels(a), await pixels(b)];
    const near = (p, q, i) => Math.abs(p[i] - q[i]) <= 24 && Math.abs(p[i + 1] - q[i + 1]) <= 24 && Math.abs(p[i + 2] - q[i + 2]) <= 24;
    const out = [];
    for (const shot of shots) {
      const z = await pixels(shot);
      let onlyA = 0, onlyB = 0;
      for (let i = 0; i < z.length; i += 4) {
        const nearA = near(z, x, i), nearB = near(z, y, i);
        if (nearA && !nearB) ++onlyA;
        if (nearB && !nearA) ++onlyB;
      }
      out.push([onlyA / (z.length / 4), onlyB / (z.length / 4)]);
    }
    return out;
  }, { a: a.toString('base64'), b: b.toString('base64'), shots: shots.map((s) => s.toString('base64')) });
}

test("a transition's middle frames show the scene going and the one coming", async (t) => {
  const session = await openBrowser();
  try {
    const { page } = await openGame(session);
    await agreeToTerms(page);
    await tapNode(page, 'texture=btn_start1.png');
    await waitForScene(page, 'GateSence');
    await tapNode(page, 'texture=gate1.png');
    await waitForScene(page, 'Game582GateSence');
    const canvas = page.locator('#canvas');
    const before = await canvas.screenshot();
    // The level opens with its columns split up and down over it for a second.
    await tapNode(page, 'texture=game582_gate1.png');
    const shots = [];
    const { event } = await waitForEvent(page, { type: 'scene', layer: 'GameSence582_9' });
    assert.equal(event.transition, 'split-cols');
    const frame = () => page.evaluate(() => Module.ccall('playroom_web_frame', 'number', [], []));
    while (await frame() < event.frame + 36) shots.push(await canvas.screenshot());
    await waitForScene(page, 'GameSence582_9');
    const after = await canvas.screenshot();
    const shares = await showing(page, before, after, shots);
    t.diagnostic(`only the outgoing, only the incoming: ${JSON.stringify(shares)}`);
    assert.ok(shares.some(([going, coming]) => going > 0.15 && coming > 0.15), JSON.stringify(shares));
  } finally {
    await session.close();
  }
});
