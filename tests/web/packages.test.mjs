// The page's files come in packages, in the page's language only: the program and the first
// package (what the game starts with) at once, then the menu's package, which the loading scene
// counts in as it streams; the music when the menu asks for it, and each game family's package
// once the menu is idle. A family opened before its package arrived shows that it is loading,
// then plays; nothing goes missing meanwhile. The page's own loading screen stands until the
// game draws its loading scene.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { promises as fs } from 'node:fs';
import path from 'node:path';
import { buildDir, openBrowser } from './browser.mjs';
import { openGame, waitForScene, waitForEvent, find, tapAt, tapNode, tapWhenShown, agreeToTerms, eventsSince,
  showTile } from './game.mjs';

// While `menuHeld` is set, the English menu package is sent up to half its files, and the rest
// once it resolves.
let session, menuHeld = null;
async function menuPackage(req, res) {
  const bytes = await fs.readFile(path.join(buildDir, 'playroom-menu.data'));
  const length = bytes.readUInt32LE(0);
  const files = JSON.parse(bytes.subarray(4, 4 + length)).files;
  const half = 4 + length + files.slice(0, files.length / 2).reduce((n, [, size]) => n + size, 0);
  res.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': bytes.length });
  if (!menuHeld) return res.end(bytes);
  res.write(bytes.subarray(0, half));
  await menuHeld;
  res.end(bytes.subarray(half));
}
before(async () => { session = await openBrowser({ routes: { '/playroom-menu.data': menuPackage } }); });
after(async () => { await session.close(); });

// A context in `locale` that records the paths the page asks for and holds back those that
// match `held` until release() is called.
async function watched(locale, held = null) {
  const context = await session.newContext({ locale });
  const asked = [];
  let release;
  const released = new Promise((r) => { release = r; });
  await context.route('**/*', async (route) => {
    const at = new URL(route.request().url()).pathname;
    asked.push(at);
    if (held && held.test(at)) await released;
    await route.continue();
  });
  return { context, asked, release };
}

const packages = (asked) => asked.filter((p) => p.endsWith('.data')).map((p) => p.slice(1));
const later = ['menu', 'music', 'parents', 'baby', 'quiz', 'hamster', 'instruments'];

for (const { locale, suffix } of [{ locale: 'en-US', suffix: '' }, { locale: 'zh-CN', suffix: '.zh-Hans' }]) {
  test(`a ${locale} page starts on its first package and fetches the rest of its language once the menu is idle`, async () => {
    const { context, asked } = await watched(locale);
    const { page } = await openGame(session, { context });
    await waitForScene(page, 'MenuSence');
    const first = [`playroom-start${suffix}.data`, `playroom-menu${suffix}.data`, `playroom-music${suffix}.data`];
    assert.deepEqual(packages(asked), first.slice(0, packages(asked).length), 'no family before the menu is idle');
    const all = [`playroom-start${suffix}.data`, ...later.map((p) => `playroom-${p}${suffix}.data`)];
    await page.waitForFunction((n) => performance.getEntriesByType('resource').filter((e) => e.name.endsWith('.data')).length >= n,
      all.length, { timeout: 20000 });
    assert.deepEqual(packages(asked), all, 'one after the other, in the family list\'s order');
    assert.deepEqual(asked.filter((p) => p.includes('/fonts/')), [], 'the full fonts wait for a text box');
    assert.deepEqual(await eventsSince(page, 0, { type: 'missing-asset' }), []);
    await context.close();
  });
}

test('the page\'s loading screen stands until the game draws its loading scene, which counts the menu\'s files in', async () => {
  let rest;
  menuHeld = new Promise((resolve) => { rest = resolve; });
  const { context, release: program } = await watched('en-US', /\.wasm$/);
  const { page } = await openGame(session, { context });
  const screen = page.locator('#playroom-loading');
  await screen.waitFor({ state: 'visible' });
  assert.match(await screen.innerText(), /Loading/);
  assert.match(await screen.evaluate((e) => getComputedStyle(e).backgroundImage), /^url\("data:image\/webp/);
  await page.waitForFunction(() => Number(document.getElementById('playroom-loading').getAttribute('aria-valuenow')) > 0);
  program();
  const loading = await waitForScene(page, 'LoadingSence');
  await screen.waitFor({ state: 'detached' });
  await page.waitForFunction(() => playroomEvents.filter((e) => e.type === 'texture').length > 10);
  await page.waitForTimeout(500);
  const counted = (await eventsSince(page, 0, { type: 'texture' })).length;
  assert.ok(counted < 40, `the loading scene counted what came (${counted} pictures) and waits for the rest`);
  assert.deepEqual(await eventsSince(page, loading.index + 1, { type: 'scene' }), []);
  rest();
  menuHeld = null;
  const menu = await waitForScene(page, 'MenuSence', { from: loading.index + 1 });
  assert.ok(menu.event.frame >= loading.event.frame + 2, `the loading scene drew frames of its own (menu at frame ${menu.event.frame})`);
  assert.deepEqual(await eventsSince(page, 0, { type: 'texture', ok: false }), []);
  assert.deepEqual(await eventsSince(page, 0, { type: 'missing-asset' }), []);
  await context.close();
});

test('a family opened before its package arrived shows that it is loading, then plays', async () => {
  const { context, release } = await watched('en-US', /playroom-quiz\.data$/);
  const { page } = await openGame(session, { context });
  await agreeToTerms(page);
  await tapNode(page, 'texture=btn_start1.png');
  const gate = await waitForScene(page, 'GateSence');
  await showTile(page, 'gate2.png');
  await tapNode(page, 'texture=gate2.png');
  const select = await waitForScene(page, 'Game516GateSence', { from: gate.index + 1 });
  assert.ok(!(await find(page, 'text=Loading...')).error, 'the level select says it is loading');
  assert.ok((await find(page, 'texture=game516_gate_btn1.png')).error, 'and shows no level yet');
  await tapAt(page, 28, 58);  // where the first level's button will be
  await page.waitForTimeout(300);
  assert.deepEqual(await eventsSince(page, select.index + 1, { type: 'scene' }), [], 'a touch meanwhile opens nothing');
  assert.deepEqual(await eventsSince(page, select.index, { type: 'music' }), [], 'its music waits with it');
  release();
  await tapWhenShown(page, 'texture=game516_gate_btn1.png');
  assert.ok((await find(page, 'text=Loading...')).error, 'the loading caption is gone');
  await waitForEvent(page, { type: 'music', name: 'bgmusic_game516_gate.mp3' }, { from: select.index });
  await waitForScene(page, 'GameSence516', { from: select.index + 1 });
  assert.deepEqual(await eventsSince(page, 0, { type: 'missing-asset' }), []);
  await context.close();
});

test('the comment scene opened before its pictures arrived waits on a cover, then takes a comment', async () => {
  const { context, release } = await watched('en-US', /playroom-parents\.data$/);
  const { page } = await openGame(session, { context });
  await agreeToTerms(page);
  await tapNode(page, 'texture=comment_showbtn.png');
  const comment = await waitForScene(page, 'CommentSence');
  assert.ok(!(await find(page, 'text=Loading...')).error, 'the scene says it is loading');
  assert.ok((await find(page, 'texture=comment_editbox_bg.png')).error, 'and shows no text box yet');
  release();
  await tapWhenShown(page, 'texture=comment_editbox_bg.png');
  assert.ok((await find(page, 'text=Loading...')).error, 'the loading caption is gone');
  assert.deepEqual(await eventsSince(page, comment.index + 1, { type: 'scene' }), [], 'still the comment scene');
  assert.deepEqual(await eventsSince(page, 0, { type: 'missing-asset' }), []);
  await context.close();
});
