// The policy pages ship beside the page: without --policy-url the consent dialog's links open
// them from the page's own origin, each in the reader's language first.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBrowser } from './browser.mjs';
import { openGame, waitForScene, tapWhenShown } from './game.mjs';

let session;
before(async () => { session = await openBrowser(); });
after(async () => { await session.close(); });

for (const [locale, link, path, heading] of [
  ['en-US', 'text=Privacy', '/html/yszc/yszc_pallovantoquile.html', 'Privacy Policy'],
  ['zh-CN', 'text=用户协议', '/html/yhxy/yhxy_pallovantoquile.html', '用户协议'],
]) {
  test(`a link opens the shipped page from the page's origin (${locale})`, async () => {
    const context = await session.newContext({ locale });
    const { page } = await openGame(session, { context });
    await waitForScene(page, 'MenuSence');
    const opened = context.waitForEvent('page');
    await tapWhenShown(page, link);
    const tab = await opened;
    await tab.waitForLoadState();
    assert.equal(tab.url(), `${session.server.origin}${path}`);
    assert.equal(await tab.locator('h1').first().textContent(), heading, 'the reader\'s language first');
    await context.close();
  });
}
