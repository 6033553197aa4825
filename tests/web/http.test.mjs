// HTTP in the page goes through fetch with the desktop client's timeouts, answer cap and
// events: a server that never answers, and one whose answer is too long.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBrowser } from './browser.mjs';
import { openGame, waitForScene, waitForEvent, tapNode, tapWhenShown, agreeToTerms } from './game.mjs';

const stalled = [];
let session;
before(async () => {
  session = await openBrowser({
    routes: {
      '/silent/': (req, res) => { stalled.push(res); },  // takes the request, never answers
      '/long/': (req, res) => {
        req.resume();
        req.on('end', () => res.writeHead(200, { 'Content-Type': 'text/plain' }).end('x'.repeat(2 << 20)));
      },
    },
  });
});
after(async () => {
  for (const res of stalled) res.destroy();
  await session.close();
});

async function sendComment(feedbackUrl) {
  const { page } = await openGame(session, { context: await session.newContext(), args: ['--feedback-url', feedbackUrl] });
  await agreeToTerms(page);
  await tapNode(page, 'texture=comment_showbtn.png');
  const scene = await waitForScene(page, 'CommentSence');
  await tapWhenShown(page, 'texture=comment_editbox_bg.png');
  await page.waitForFunction(() => document.activeElement?.id === 'playroom-text');
  await page.keyboard.type('hello');
  await tapNode(page, 'texture=comment_btn_commit.png');
  await waitForEvent(page, { type: 'http', method: 'POST', url: `${feedbackUrl}/app/addComment.php` }, { from: scene.index });
  return { page, from: scene.index };
}

test('a server that never answers ends in the connect timeout', async () => {
  const started = Date.now();
  const { page, from } = await sendComment(`${session.server.origin}/silent`);
  await waitForEvent(page, { type: 'http-done', error: 'Connection timed out after 5000 ms' }, { from, timeout: 20000 });
  const waited = Date.now() - started;
  assert.ok(waited >= 5000 && waited < 15000, `answered after ${waited} ms`);
  await page.close();
});

test('an answer over the cap is cut off and reported', async () => {
  const { page, from } = await sendComment(`${session.server.origin}/long`);
  await waitForEvent(page, { type: 'http-done', error: 'the answer is longer than 1048576 bytes; cut off' }, { from });
  await page.close();
});
