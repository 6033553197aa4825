// Every library of the web build works in the browser: the smoke program reports each one and
// paints its canvas green only when all passed.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openBrowser, openPage, waitForLine, pngPixel } from './browser.mjs';

test('the web libraries load, decode, store and draw in chromium', async () => {
  const session = await openBrowser();
  try {
    const { page, lines } = await openPage(session.context, `${session.server.origin}/deps_smoke.html`);
    const report = JSON.parse(await waitForLine(lines, /^\{"/));
    assert.equal(report.smoke, 'ok', JSON.stringify(report));
    assert.equal(report.sqliteVersion, '3.40.1');
    const shot = await page.locator('canvas').screenshot();
    const [r, g, b] = await pngPixel(page, shot, 160, 120);
    assert.ok(g > 150 && r < 60 && b < 60, `canvas centre is ${[r, g, b]}, expected green`);
  } finally {
    await session.close();
  }
});
