// Input as a tablet gives it: two fingers at once, text from an on-screen keyboard or an
// input method into the page's text field, and taps on a canvas scaled to the window.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBrowser, recordRequests } from './browser.mjs';
import { openGame, waitForScene, waitForEvent, find, tapNode, agreeToTerms, eventsSince, events, showTile,
  openComments } from './game.mjs';

let session;
const feedback = [];
before(async () => {
  session = await openBrowser({ routes: { '/app/': recordRequests(feedback) } });
});
after(async () => { await session.close(); });

// Page coordinates of (x, y) percent of the canvas from its lower-left corner.
async function onCanvas(page, x, y) {
  const box = await page.locator('#canvas').boundingBox();
  return { x: box.x + (box.width * x) / 100, y: box.y + box.height * (1 - y / 100) };
}

test('two fingers on the piano at once play two notes in one frame', async () => {
  const context = await session.newContext({ hasTouch: true });
  const { page } = await openGame(session, { context });
  await agreeToTerms(page);
  await tapNode(page, 'texture=btn_start1.png');
  await waitForScene(page, 'GateSence');
  await showTile(page, 'gate4.png');
  await tapNode(page, 'texture=gate4.png');
  await waitForScene(page, 'Game305GateSence');
  await tapNode(page, 'texture=game305_gate1.png');
  await waitForScene(page, 'GameSence305Gq');
  const cdp = await context.newCDPSession(page);
  const from = (await events(page)).length;
  // The second and the sixth key, pressed and lifted together.
  const fingers = [{ id: 1, ...(await onCanvas(page, 18.75, 12)) }, { id: 2, ...(await onCanvas(page, 68.75, 12)) }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers });
  await page.waitForTimeout(80);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await waitForEvent(page, { type: 'sound' }, { from });
  await page.waitForTimeout(200);
  const notes = (await eventsSince(page, from, { type: 'sound' })).filter((e) => !e.name.startsWith('ef_'));
  assert.equal(notes.length, 2, JSON.stringify(notes));
  assert.notEqual(notes[0].name, notes[1].name, JSON.stringify(notes));
  assert.equal(notes[0].frame, notes[1].frame, 'both fingers lifted in one frame');
  await context.close();
});

test('an input method and an on-screen keyboard type into the comment box', async () => {
  const context = await session.newContext({ hasTouch: true });
  const { page } = await openGame(session, { context, args: ['--feedback-url', session.server.origin] });
  await agreeToTerms(page);
  await openComments(page);
  const box = await find(page, 'texture=comment_editbox_bg.png');
  const at = await onCanvas(page, box.x, box.y);
  await page.touchscreen.tap(at.x, at.y);
  await page.waitForFunction(() => document.activeElement?.id === 'playroom-text');
  const cdp = await context.newCDPSession(page);
  // Pinyin composed, then the character chosen: only the chosen one is text.
  await cdp.send('Input.imeSetComposition', { text: 'ni', selectionStart: 2, selectionEnd: 2 });
  await page.waitForTimeout(100);
  assert.ok((await find(page, 'text=ni')).error, 'a composition in progress is not text yet');
  await cdp.send('Input.insertText', { text: '你' });
  // A keyboard on the screen inserts whole words and deletes without a Backspace key.
  await cdp.send('Input.insertText', { text: '好 ok' });
  await cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', key: 'Unidentified', code: '', windowsVirtualKeyCode: 8 });
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Unidentified', code: '', windowsVirtualKeyCode: 8 });
  const typed = Date.now() + 3000;
  while ((await find(page, 'text=你好 o')).error && Date.now() < typed) await page.waitForTimeout(50);
  assert.ok(!(await find(page, 'text=你好 o')).error, 'the box shows the typed text');
  const from = (await events(page)).length;
  const commit = await find(page, 'texture=comment_btn_commit.png');
  const c = await onCanvas(page, commit.x, commit.y);
  await page.touchscreen.tap(c.x, c.y);
  await waitForEvent(page, { type: 'http-done', status: 200 }, { from });
  assert.equal(feedback.at(-1).body, 'packge=com.rovo.vantoquile&comment=%E4%BD%A0%E5%A5%BD%20o');
  await context.close();
});

test('a click on the canvas leaves the keyboard typing into the comment box', async () => {
  const { page } = await openGame(session, { context: await session.newContext() });
  await agreeToTerms(page);
  await openComments(page);
  const box = await find(page, 'texture=comment_editbox_bg.png');
  const at = await onCanvas(page, box.x, box.y);
  await page.mouse.click(at.x, at.y);
  await page.waitForFunction(() => document.activeElement?.id === 'playroom-text');
  // A second click, into the box again (as to put the caret elsewhere).
  await page.mouse.click(at.x + 20, at.y);
  await page.keyboard.type('hi');
  await page.waitForFunction((s) => !JSON.parse(Module.ccall('playroom_web_find', 'string', ['string'], [s])).error,
    'text=hi', { timeout: 5000, polling: 50 });
  await page.close();
});

test('the canvas keeps the design aspect in any window, and taps land on what they touch', async () => {
  const context = await session.newContext();
  const { page } = await openGame(session, { context });
  await agreeToTerms(page);
  for (const viewport of [{ width: 1000, height: 400 }, { width: 400, height: 900 }, { width: 1280, height: 768 }]) {
    await page.setViewportSize(viewport);
    await page.waitForTimeout(100);
    const box = await page.locator('#canvas').boundingBox();
    const scale = Math.min(viewport.width / 800, viewport.height / 480);
    assert.ok(Math.abs(box.width - 800 * scale) <= 1 && Math.abs(box.height - 480 * scale) <= 1,
      `${JSON.stringify(viewport)}: canvas ${box.width}x${box.height}`);
    assert.ok(Math.abs(box.x - (viewport.width - box.width) / 2) <= 1 && Math.abs(box.y - (viewport.height - box.height) / 2) <= 1,
      `${JSON.stringify(viewport)}: canvas at ${box.x},${box.y}, centred`);
    // A tap on the start button opens the family list; a tap beside the canvas does nothing.
    const from = (await events(page)).length;
    if (box.x >= 10) await page.mouse.click(box.x / 2, viewport.height / 2);
    else await page.mouse.click(viewport.width / 2, box.y / 2);
    await page.waitForTimeout(200);
    assert.deepEqual(await eventsSince(page, from, { type: 'scene' }), [], 'a tap outside the canvas');
    const start = await find(page, 'texture=btn_start1.png');
    const p = await onCanvas(page, start.x, start.y);
    await page.mouse.click(p.x, p.y, { delay: 60 });
    const gate = await waitForScene(page, 'GateSence', { from });
    await page.keyboard.press('Escape');
    await waitForScene(page, 'MenuSence', { from: gate.index + 1 });
  }
  await context.close();
});
