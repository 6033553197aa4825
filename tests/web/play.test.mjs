// One level of the quiz, of whack-a-hamster and of the balloon challenges played to a result
// in the browser, with the browser's own mouse.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBrowser } from './browser.mjs';
import { openGame, waitForScene, waitForEvent, find, tapAt, tapNode, tapWhenShown, agreeToTerms, eventsSince } from './game.mjs';

let session;
before(async () => { session = await openBrowser(); });
after(async () => { await session.close(); });

async function openFamily(page, tile, layer) {
  await agreeToTerms(page);
  await tapNode(page, 'texture=btn_start1.png');
  await waitForScene(page, 'GateSence');
  await tapNode(page, `texture=${tile}`);
  await waitForScene(page, layer);
}

test('a quiz level: wires cut until the level ends', async () => {
  const { page } = await openGame(session, { context: await session.newContext() });
  await openFamily(page, 'gate2.png', 'Game516GateSence');
  await tapNode(page, 'texture=game516_gate_btn1.png');
  const level = await waitForScene(page, 'GameSence516');
  await tapAt(page, 50, 50);  // a new game shows how to play first: "Tap to start"
  const results = ['game516_game_success.mp3', 'game516_game_fail.mp3', 'game516_game_over.mp3', 'game516_game_finish.mp3'];
  const ended = async () => (await eventsSince(page, level.index, { type: 'sound' })).some((e) => results.includes(e.name));
  // A wrong answer's wire is cut ("game516_right.mp3"); the right answer's sets off the bomb.
  for (let n = 1; n <= 4 && !(await ended()); ++n) {
    const before = (await eventsSince(page, 0)).length;
    await tapWhenShown(page, `texture=game516_line_${n}.png`, 15000);  // the wires come with the question
    // The first sound after the tap, past the countdown's tick each second and the question
    // read out as it appears.
    const heard = await (await page.waitForFunction((from) => (window.playroomEvents ?? []).slice(from)
      .find((e) => e.type === 'sound' && e.name !== 'game516_di.mp3' && !/^game516_(ask|wire|word)_/.test(e.name))?.name,
    before, { timeout: 3000 })).jsonValue();
    if (results.includes(heard)) break;  // the last cut ended the level just before this tap
    assert.ok(['game516_right.mp3', 'game516_boon.mp3'].includes(heard), `wire ${n}: ${heard}`);
    if (heard === 'game516_boon.mp3') break;
    assert.ok(!(await find(page, `texture=game516_cutline_${n}.png`)).error, `wire ${n} shows cut`);
    await page.waitForTimeout(300);
  }
  await page.waitForFunction((args) => (window.playroomEvents ?? []).slice(args.from)
    .some((e) => e.type === 'sound' && args.results.includes(e.name)), { from: level.index, results }, { timeout: 15000 });
  await page.close();
});

test('whack-a-hamster level 1: ten hamsters hit win it and unlock level 2', async () => {
  const { page } = await openGame(session, { context: await session.newContext() });
  await openFamily(page, 'gate3.png', 'Game663GateSence');
  await tapNode(page, 'texture=game663_gateicon.png');
  const level = await waitForScene(page, 'Game663GameSence');
  const end = Date.now() + 60000;
  // Level 1 asks for the first kind of hamster; the second kind is a decoy.
  while (Date.now() < end) {
    if ((await eventsSince(page, level.index, { type: 'setting', key: 'finishGateId_game663' })).length) break;
    let hit = false;
    for (const frame of [3, 2, 1]) {
      const where = await find(page, `texture=game663_anim1_${frame}.png`);
      if (!where.error) {
        await tapAt(page, where.x, where.y);
        await page.waitForTimeout(150);
        hit = true;
        break;
      }
    }
    if (!hit) await page.waitForTimeout(40);
  }
  const stored = await waitForEvent(page, { type: 'setting', key: 'finishGateId_game663' }, { from: level.index });
  assert.equal(stored.event.value, 1);
  const sounds = (await eventsSince(page, level.index, { type: 'sound' })).map((e) => e.name);
  assert.ok(sounds.includes('game663_game_success.mp3'), sounds.join(' '));
  await page.close();
});

test('the balloon challenge of the eighth icon: thirty taps on the balloon win it', async () => {
  const { page } = await openGame(session, { context: await session.newContext() });
  await openFamily(page, 'gate1.png', 'Game582GateSence');
  await tapNode(page, 'texture=game582_gate8.png');
  const level = await waitForScene(page, 'GameSence582_16');
  await tapAt(page, 50, 50);  // the start touch
  await waitForEvent(page, { type: 'sound', name: 'game582_start.mp3' }, { from: level.index });
  for (let i = 0; i < 30; ++i) {
    await tapAt(page, 50, 40);
    await page.waitForTimeout(40);
  }
  await waitForEvent(page, { type: 'sound', name: 'game582_gamewin.mp3' }, { from: level.index });
  assert.ok(!(await find(page, 'texture=game582_gamewin.png')).error, 'the win panel shows');
  await page.close();
});
