// The browser's language picks the texts. The whole fonts are not in the page's first package:
// it draws the pack's texts with the system font (and a Chinese page the CJK font) cut to their
// characters, which its first package holds; either page fetches the whole fonts when a text box takes the
// keyboard, and typed text (and what follows it) waits for them; fonts that cannot be fetched
// hold nothing back.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBrowser, recordRequests } from './browser.mjs';
import { changeInPackage } from './packagefiles.mjs';
import { openGame, waitForScene, waitForEvent, find, tapAt, tapNode, agreeToTerms, eventsSince, events, openComments,
  focusCommentBox } from './game.mjs';

let session;
const feedback = [];
before(async () => {
  session = await openBrowser({ routes: { '/app/': recordRequests(feedback) } });
});
after(async () => { await session.close(); });

// A context in `locale` whose font requests wait until release() is called.
async function withheldFonts(locale) {
  const context = await session.newContext({ locale });
  let release;
  const released = new Promise((r) => { release = r; });
  const asked = [];
  await context.route('**/fonts/*', async (route) => {
    asked.push(new URL(route.request().url()).pathname);
    await released;
    await route.continue();
  });
  return { context, release, asked };
}

const fontErrors = (lines) => lines.filter((l) => /font/i.test(l) && /cannot|could not/.test(l));

test('a Chinese browser gets Chinese texts at once, in the CJK font cut to them, and the full fonts wait for a text box', async () => {
  const { context, release, asked } = await withheldFonts('zh-CN');
  const { page, lines } = await openGame(session, { context, args: ['--feedback-url', session.server.origin] });
  await waitForScene(page, 'MenuSence');
  assert.ok(!(await find(page, 'text=隐私政策和用户协议')).error, 'the consent dialog is in Chinese');
  await agreeToTerms(page);
  await openComments(page);
  assert.deepEqual(asked, [], 'no fonts fetched before a text box takes the keyboard');
  await focusCommentBox(page);
  const from = (await events(page)).length;
  await page.keyboard.type('嗨😀');
  await tapNode(page, 'texture=comment_btn_commit.png');
  await page.waitForTimeout(500);
  assert.deepEqual(asked.sort(), ['/fonts/LiberationSans-Regular.ttf', '/fonts/Symbola_hint.ttf', '/fonts/wqy-microhei.ttf']);
  assert.deepEqual(await eventsSince(page, from, { type: 'http' }), [], 'typed text waits for the full fonts');
  release();
  await waitForEvent(page, { type: 'http-done', status: 200 }, { from });
  assert.equal(feedback.at(-1).body, 'packge=com.rovo.vantoquile&comment=%E5%97%A8%F0%9F%98%80');
  assert.deepEqual(fontErrors(lines), []);
  await context.close();
});

test('an English page plays without the fonts, and typed text waits for them', async () => {
  const { context, release, asked } = await withheldFonts('en-US');
  const { page, lines } = await openGame(session, { context, args: ['--feedback-url', session.server.origin] });
  await waitForScene(page, 'MenuSence');
  assert.ok(!(await find(page, 'text=Privacy and Terms')).error, 'the consent dialog is in English');
  await agreeToTerms(page);
  await openComments(page);
  assert.deepEqual(asked, [], 'no fonts fetched before a text box takes the keyboard');
  await focusCommentBox(page);
  const from = (await events(page)).length;
  await page.keyboard.type('ok 你好😀');
  await tapNode(page, 'texture=comment_btn_commit.png');
  await page.waitForTimeout(500);
  assert.ok((await find(page, 'text=ok 你好😀')).error, 'the text waits for its fonts');
  assert.deepEqual(await eventsSince(page, from, { type: 'http' }), [], 'and so does the tap after it');
  release();
  await waitForEvent(page, { type: 'http-done', status: 200 }, { from });
  assert.equal(feedback.at(-1).body, 'packge=com.rovo.vantoquile&comment=ok%20%E4%BD%A0%E5%A5%BD%F0%9F%98%80');
  assert.deepEqual(fontErrors(lines), []);
  await context.close();
});

test('fonts that cannot be fetched are said once and hold nothing back', async () => {
  const context = await session.newContext();
  await context.route('**/fonts/*', (route) => route.fulfill({ status: 404, body: '' }));
  const { page, lines } = await openGame(session, { context, args: ['--feedback-url', session.server.origin] });
  await agreeToTerms(page);
  await openComments(page);
  await focusCommentBox(page);
  const from = (await events(page)).length;
  await page.keyboard.type('ok');
  await tapNode(page, 'texture=comment_btn_commit.png');
  await waitForEvent(page, { type: 'http-done', status: 200 }, { from });
  assert.equal(feedback.at(-1).body, 'packge=com.rovo.vantoquile&comment=ok');
  assert.equal(lines.filter((l) => l.includes('fonts could not be fetched')).length, 1, lines.join('\n'));
  await context.close();
});

// Every line the page's font renderer draws: its text, its CSS font and whether that font's
// face was loaded then.
const recordTextDraws = (context) => context.addInitScript(() => {
  window.textDraws = [];
  for (const type of ['CanvasRenderingContext2D', 'OffscreenCanvasRenderingContext2D']) {
    const proto = self[type] && self[type].prototype;
    if (!proto) continue;
    const fill = proto.fillText;
    proto.fillText = function (text, ...rest) {
      const face = [...document.fonts].find((f) => this.font.includes(`"${f.family}"`));
      window.textDraws.push({ text, font: this.font, status: face ? face.status : 'none' });
      return fill.call(this, text, ...rest);
    };
  }
});

// From a fresh page through the family list's `tile` and its level select to the first level.
async function openFirstLevel(page, { tile, select, button, level }) {
  await agreeToTerms(page);
  await tapNode(page, 'texture=btn_start1.png');
  await waitForScene(page, 'GateSence');
  await tapNode(page, `texture=${tile}`);
  await waitForScene(page, select);
  await tapNode(page, `texture=${button}`);
  return waitForScene(page, level);
}

// The first level of the balloon family, whose package brings its font.
async function openFirstBalloonLevel(page) {
  await openFirstLevel(page, { tile: 'gate1.png', select: 'Game582GateSence', button: 'game582_gate1.png', level: 'GameSence582_9' });
  return page.evaluate(() => window.textDraws.filter((d) => d.text === 'Are you ready? Tap to start!'));
}

test("a font that comes in a family's package draws that family's first labels", async () => {
  const context = await session.newContext();
  await recordTextDraws(context);
  const { page, lines } = await openGame(session, { context });
  const ready = await openFirstBalloonLevel(page);
  assert.ok(ready.length > 0, 'the level asks whether the child is ready');
  for (const draw of ready) {
    assert.match(draw.font, /^64px "playroom huawenyuanti\.ttf \d+"$/);
    assert.equal(draw.status, 'loaded');
  }
  assert.deepEqual(fontErrors(lines), []);
  await context.close();
});

test('a damaged font file is said once and its texts fall back to the system font', async () => {
  const context = await session.newContext();
  await recordTextDraws(context);
  // The balloon family's package with its font's bytes zeroed: its table directory is gone.
  await changeInPackage(context, 'playroom-baby.data', 'huawenyuanti.ttf', (font) => font.fill(0));
  const { page, lines } = await openGame(session, { context });
  const ready = await openFirstBalloonLevel(page);
  assert.ok(ready.length > 0, 'the level asks whether the child is ready');
  for (const draw of ready) assert.match(draw.font, /^64px "playroom LiberationSans-Regular\.ttf \d+"$/);
  const said = fontErrors(lines);
  assert.equal(said.length, 1, said.join('\n'));
  assert.match(said[0], /cannot open font \/assets\/fonts\/huawenyuanti\.ttf: a damaged or unknown font file/);
  await context.close();
});

test("a Chinese page's first cut of the CJK font leaves the quiz's characters to the quiz's package, whose questions draw in it whole", async () => {
  const context = await session.newContext({ locale: 'zh-CN' });
  await recordTextDraws(context);
  const { page, lines } = await openGame(session, { context });
  const level = await openFirstLevel(page, { tile: 'gate2.png', select: 'Game516GateSence', button: 'game516_gate_btn1.png', level: 'GameSence516' });
  const from = await page.evaluate(() => window.textDraws.length);
  await tapAt(page, 50, 50);  // past "Tap to start"
  // The question is read out as it appears.
  await page.waitForFunction((f) => (window.playroomEvents ?? []).slice(f)
    .some((e) => e.type === 'sound' && /^game516_ask_/.test(e.name)), level.index, { timeout: 20000 });
  await page.waitForTimeout(300);
  const drawn = await page.evaluate((n) => window.textDraws.slice(n).filter((d) => /[\u4e00-\u9fff]/.test(d.text)), from);
  assert.ok(drawn.length > 0, 'the question is drawn');
  for (const draw of drawn) {
    assert.match(draw.font, /"playroom wqy-microhei\.ttc \d+"$/, `${draw.text} in ${draw.font}`);
    assert.equal(draw.status, 'loaded');
  }
  assert.deepEqual(fontErrors(lines), []);
  await context.close();
});
