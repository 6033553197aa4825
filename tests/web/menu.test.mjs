// The page from loading to the menu, stored progress across a reload and a closed tab, the
// back key from Escape and from the browser's back gesture, and a comment sent to a server.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBrowser, recordRequests } from './browser.mjs';
import { openGame, waitForScene, waitForEvent, find, tapNode, tapWhenShown, agreeToTerms, eventsSince,
  openComments, focusCommentBox } from './game.mjs';

let session;
// The development feedback endpoint, answered by the test's own server on 127.0.0.1.
const feedback = [];
before(async () => { session = await openBrowser({ routes: { '/app/': recordRequests(feedback) } }); });
after(async () => { await session.close(); });

test('loading, then the consent dialog over the menu, then agreeing', async () => {
  const context = await session.newContext();
  const { page, lines } = await openGame(session, { context });
  const loading = await waitForScene(page, 'LoadingSence');
  const menu = await waitForScene(page, 'MenuSence', { from: loading.index });
  assert.deepEqual(await eventsSince(page, 0, { type: 'missing-asset' }), []);
  assert.ok(!(await find(page, 'texture=yszc_btn_ok.png')).error, 'the consent dialog shows on a first visit');
  await agreeToTerms(page);
  assert.ok((await find(page, 'texture=yszc_btn_ok.png')).error, 'the dialog is gone after agreeing');
  assert.ok(lines.some((l) => l.includes('host: ') && l.includes('isUserAgreeYszc')), 'the default host hook logs the call');
  assert.ok(menu.index > loading.index);
  await context.close();
});

test('stored progress survives a reload and a tab closed right after it was stored', async () => {
  const context = await session.newContext();
  let { page } = await openGame(session, { context });
  await agreeToTerms(page);
  await tapNode(page, 'texture=btn_start1.png');
  await waitForScene(page, 'GateSence');
  await tapWhenShown(page, 'texture=gate3.png');
  await waitForEvent(page, { type: 'setting', key: 'savedItemNo', value: 3 });
  await page.close();  // at once, with the write just done

  ({ page } = await openGame(session, { context }));
  await waitForEvent(page, { type: 'setting', key: 'appUseTime_new', value: 2 });
  assert.ok((await find(page, 'texture=yszc_btn_ok.png')).error, 'no consent dialog on a second visit');
  await tapNode(page, 'texture=btn_start1.png');
  await waitForScene(page, 'GateSence');
  const third = await find(page, 'texture=gate3.png');
  assert.ok(Math.abs(third.x - 50) < 5, `the family list opens on the third family (x ${third.x})`);

  await page.reload();
  await waitForEvent(page, { type: 'setting', key: 'appUseTime_new', value: 3 });
  await context.close();
});

test('Escape and the browser back gesture are the back key', async () => {
  const context = await session.newContext();
  const { page } = await openGame(session, { context });
  await agreeToTerms(page);
  let from = 0;
  for (const back of [() => page.keyboard.press('Escape'), () => page.goBack()]) {
    await tapNode(page, 'texture=btn_start1.png');
    const gate = await waitForScene(page, 'GateSence', { from });
    await back();
    from = (await waitForScene(page, 'MenuSence', { from: gate.index + 1 })).index + 1;
  }
  assert.match(page.url(), /playroom\.html/, 'going back stays in the game');
  await context.close();
});

test('a comment typed in the edit box reaches the feedback server', async () => {
  const context = await session.newContext();
  const { page } = await openGame(session, { context, args: ['--feedback-url', session.server.origin] });
  await agreeToTerms(page);
  await openComments(page);
  await focusCommentBox(page);
  await page.keyboard.type('a&b=c 你好');
  await page.keyboard.press('Backspace');
  await page.keyboard.type('好');
  const sent = (await waitForEvent(page, { type: 'scene', layer: 'CommentSence' })).index;
  await tapNode(page, 'texture=comment_btn_commit.png');
  await waitForEvent(page, { type: 'http-done', status: 200 }, { from: sent });
  assert.deepEqual(feedback.at(-1), {
    path: '/app/addComment.php',
    type: 'application/x-www-form-urlencoded',
    body: 'packge=com.rovo.vantoquile&comment=a%26b%3Dc%20%E4%BD%A0%E5%A5%BD',
  });
  await context.close();
});
