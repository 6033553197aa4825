// A comment typed while the browser is offline is kept in the page's saved data folder and
// arrives, once, when the network is back: in the same page, and from a page loaded after it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBrowser } from './browser.mjs';
import { openGame, waitForEvent, eventsSince, tapNode, find, agreeToTerms, openComments, focusCommentBox } from './game.mjs';

const received = [];
let down = false;  // the server answers 503 and keeps nothing
let session;
before(async () => {
  session = await openBrowser({
    routes: {
      '/feedback/': (req, res) => {
        if (down) return res.writeHead(503).end();
        let body = '';
        req.setEncoding('utf8');
        req.on('data', (chunk) => { body += chunk; });
        req.on('end', () => {
          received.push({ path: req.url, key: req.headers['idempotency-key'], body });
          res.writeHead(200, { 'Content-Type': 'text/plain' }).end('ok');
        });
      },
    },
  });
});
after(async () => { await session.close(); });

const kept = 'Your message is saved and will be sent when the device is online.';
const arrived = 'We got your message.';
const shows = async (page, text) => !(await find(page, `text=${text}`)).error;

// In a fresh context: the menu, the comment box (its fonts in), then offline, the comment typed
// and sent; returns when the first attempt has failed.
async function commentOffline(comment) {
  const context = await session.newContext();
  const args = ['--feedback-url', `${session.server.origin}/feedback`];
  const { page } = await openGame(session, { context, args });
  await agreeToTerms(page);
  const scene = await openComments(page);
  await focusCommentBox(page);
  await context.setOffline(true);
  await page.keyboard.type(comment);
  await tapNode(page, 'texture=comment_btn_commit.png');
  const retry = await waitForEvent(page, { type: 'outbox', event: 'retry' }, { from: scene.index });
  assert.ok(await shows(page, kept), 'the dialog says the comment is kept');
  return { context, args, page, from: retry.index };
}

const bodyOf = (comment) => `packge=com.rovo.vantoquile&comment=${encodeURIComponent(comment)}`;

test('a comment sent offline arrives once the browser is back online', async () => {
  received.length = 0;
  const { context, page, from } = await commentOffline('offline hello');
  assert.equal(received.length, 0);
  await context.setOffline(false);  // the page hears `online` and sends at once, not after its pause
  const sent = await waitForEvent(page, { type: 'outbox', event: 'sent' }, { from, timeout: 4000 });
  assert.equal(sent.event.status, 200);
  await page.waitForFunction((t) => !JSON.parse(Module.ccall('playroom_web_find', 'string', ['string'], [`text=${t}`])).error,
    arrived, { polling: 50, timeout: 5000 });
  assert.equal(received.length, 1);
  assert.equal(received[0].path, '/feedback/app/addComment.php');
  assert.equal(received[0].body, bodyOf('offline hello'));
  assert.match(received[0].key, /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
  await context.close();
});

test('a comment sent offline arrives from the page loaded after it', async () => {
  received.length = 0;
  const { context, args, page } = await commentOffline('kept over a reload');
  // Down while the page goes, so only the next one can deliver it (a page being closed may
  // still hear `online`).
  down = true;
  await page.close();
  await context.setOffline(false);
  const { page: next } = await openGame(session, { context, args });
  await waitForEvent(next, { type: 'outbox', event: 'loaded', entries: 1 });
  const refused = await waitForEvent(next, { type: 'outbox', event: 'retry', status: 503 });
  down = false;
  await waitForEvent(next, { type: 'outbox', event: 'sent' }, { from: refused.index });
  assert.equal(received.length, 1);
  assert.equal(received[0].body, bodyOf('kept over a reload'));
  // Delivered means gone: a third page sends nothing.
  await next.close();
  const { page: third } = await openGame(session, { context, args });
  await waitForEvent(third, { type: 'scene', layer: 'MenuSence' });
  // Past the moment (3 s of game time in) a kept request would go.
  await third.waitForFunction(() => Module.ccall('playroom_web_frame', 'number', [], []) >= 160, null,
    { polling: 50, timeout: 20000 });
  assert.equal((await eventsSince(third, 0, { type: 'http' })).length, 0);
  assert.equal(received.length, 1);
  await context.close();
});
