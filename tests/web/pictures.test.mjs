// The page decodes its pictures with libspng alone: a picture that is not a PNG is said once,
// missing, and the game goes on.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBrowser } from './browser.mjs';
import { changeInPackage } from './packagefiles.mjs';
import { openGame, waitForScene, find, agreeToTerms } from './game.mjs';

let session;
before(async () => { session = await openBrowser(); });
after(async () => { await session.close(); });

test('a picture that is not a PNG is said once as missing, and the menu works on', async () => {
  const context = await session.newContext();
  // A JPEG's first bytes over the start button's picture.
  await changeInPackage(context, 'playroom-menu.data', 'btn_start1.png', (png) => png.set([0xff, 0xd8, 0xff, 0xe0]));
  const { page, lines } = await openGame(session, { context });
  await agreeToTerms(page);
  assert.ok(!(await find(page, 'texture=comment_showbtn.png')).error, 'the menu is up');
  const said = lines.filter((l) => l.includes('btn_start1.png'));
  assert.equal(said.length, 1, lines.join('\n'));
  assert.match(said[0], /btn_start1\.png \(not a PNG picture: the page decodes PNG pictures only\)/);
  await context.close();
});
