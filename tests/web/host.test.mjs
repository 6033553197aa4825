// The page's side of the game's calls to its host and of its links: a hook that the hosting
// page sets hears every host call, the default one logs it, and a link opens its page in a
// new tab while the game plays on.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBrowser, waitForLine } from './browser.mjs';
import { openGame, waitForScene, find, tapWhenShown, agreeToTerms } from './game.mjs';

let session;
before(async () => {
  session = await openBrowser({
    routes: { '/html/': (req, res) => res.writeHead(200, { 'Content-Type': 'text/html' }).end('<title>policy</title>') },
  });
});
after(async () => { await session.close(); });

test('a host hook that the page sets hears the consent, and the default hook logs it', async () => {
  const context = await session.newContext();
  await context.addInitScript(() => {
    window.hostCalls = [];
    window.playroomHost = (call) => window.hostCalls.push(call);
  });
  const { page, lines } = await openGame(session, { context });
  await agreeToTerms(page);
  const consent = (await page.evaluate(() => window.hostCalls)).filter((c) => c.method === 'isUserAgreeYszc');
  assert.equal(consent.length, 1, JSON.stringify(consent));
  assert.equal(consent[0].signature, '(Z)V');
  assert.deepEqual(consent[0].args, [true]);
  assert.match(consent[0].className, /\//, 'the host class by its slash-separated name');
  assert.deepEqual(lines.filter((l) => l.startsWith('host: ')), [], 'a page hook replaces the default one');
  await context.close();

  const plain = await openGame(session, { context: await session.newContext() });
  await agreeToTerms(plain.page);
  await waitForLine(plain.lines, /^host: \S+\.isUserAgreeYszc\(Z\)V \[true\]$/);
});

test('a link in the consent dialog opens its page in a new tab, and the dialog stays', async () => {
  const context = await session.newContext();
  const { page } = await openGame(session, { context, args: ['--policy-url', session.server.origin] });
  await waitForScene(page, 'MenuSence');
  const opened = context.waitForEvent('page');
  await tapWhenShown(page, 'text=Terms');
  const tab = await opened;
  await tab.waitForLoadState();
  assert.equal(tab.url(), `${session.server.origin}/html/yhxy/yhxy_pallovantoquile.html`);
  assert.ok(!(await find(page, 'texture=yszc_btn_ok.png')).error, 'the consent dialog is still open');
  await context.close();
});
