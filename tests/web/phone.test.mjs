// The page on a phone: held upright it shows a picture asking to turn it instead of a game a
// quarter of the screen high, turned sideways the game; fast taps anywhere select no text and
// call no callout; the event log keeps the newest entries only.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBrowser } from './browser.mjs';
import { openGame, waitForScene } from './game.mjs';

let session;
before(async () => { session = await openBrowser(); });
after(async () => { await session.close(); });

const phone = { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true, deviceScaleFactor: 3 };
// The element a finger at the middle of the screen touches.
const atMiddle = (page) => page.evaluate(() => {
  const element = document.elementFromPoint(innerWidth / 2, innerHeight / 2);
  return element.closest('#playroom-turn') ? 'turn picture' : element.id;
});

test('a phone held upright asks to be turned, and sideways shows the game across the screen', async () => {
  const context = await session.newContext(phone);
  const { page } = await openGame(session, { context });
  await waitForScene(page, 'MenuSence');
  assert.equal(await atMiddle(page), 'turn picture');
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('canvas')).visibility), 'hidden');

  await page.setViewportSize({ width: 844, height: 390 });
  assert.equal(await atMiddle(page), 'canvas');
  const box = await page.locator('#canvas').boundingBox();
  assert.ok(box.height >= 389 && box.width >= 648, `the game fills the height (${box.width}x${box.height})`);
  await context.close();
});

test('no element of the page selects text, calls a callout or pans and zooms under a finger', async () => {
  const context = await session.newContext(phone);
  const { page } = await openGame(session, { context });
  await waitForScene(page, 'MenuSence');
  // The typing field is the exception: Safari types into no field that selects nothing. The
  // callout is Safari's; chromium has no such property to read.
  const styles = await page.evaluate(() => [document.documentElement, document.body, ...document.body.querySelectorAll('*')]
    .filter((e) => e.id !== 'playroom-text')
    .map((e) => {
      const s = getComputedStyle(e);
      return { element: e.id || e.tagName, select: s.userSelect, callout: s.webkitTouchCallout ?? 'none', touch: s.touchAction };
    })
    .filter((s) => s.select !== 'none' || s.callout !== 'none' || s.touch !== 'none'));
  assert.deepEqual(styles, []);
  await context.close();
});

test('the event log keeps the newest 10,000 entries', async () => {
  const { page } = await openGame(session, { context: await session.newContext() });
  await waitForScene(page, 'MenuSence');
  const kept = await page.evaluate(() => {
    for (let n = 0; n < 10050; ++n) Module.print(JSON.stringify({ type: 'probe', n }));
    const all = window.playroomEvents;
    return { length: all.length, first: all[0].n, last: all[all.length - 1].n };
  });
  assert.deepEqual(kept, { length: 10000, first: 50, last: 10049 });
  await page.close();
});
