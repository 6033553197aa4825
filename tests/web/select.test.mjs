// The family list leads to each family's level select, and each instrument plays a note
// under a finger, in the browser.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBrowser } from './browser.mjs';
import { openGame, waitForScene, find, tapAt, dragAt, tapNode, tapWhenShown, agreeToTerms, eventsSince, events, showTile } from './game.mjs';

let session;
before(async () => { session = await openBrowser(); });
after(async () => { await session.close(); });

// Family tile -> the level select it opens.
const families = [
  { tile: 'gate1.png', layer: 'Game582GateSence', icon: 'game582_gate1.png' },
  { tile: 'gate2.png', layer: 'Game516GateSence', icon: 'game516_gate_btn1.png' },
  { tile: 'gate3.png', layer: 'Game663GateSence', icon: 'game663_gateicon.png' },
  { tile: 'gate4.png', layer: 'Game305GateSence', icon: 'game305_gate1.png' },
];

test('the family list opens each family\'s level select, and back returns to the list', async () => {
  const { page } = await openGame(session, { context: await session.newContext() });
  await agreeToTerms(page);
  await tapNode(page, 'texture=btn_start1.png');
  let gate = await waitForScene(page, 'GateSence');
  for (const family of families) {
    await showTile(page, family.tile);
    await tapNode(page, `texture=${family.tile}`);
    const select = await waitForScene(page, family.layer, { from: gate.index + 1 });
    assert.ok(!(await find(page, `texture=${family.icon}`)).error, `${family.layer} shows its level icons`);
    await page.keyboard.press('Escape');
    gate = await waitForScene(page, 'GateSence', { from: select.index + 1 });
  }
  assert.deepEqual(await eventsSince(page, 0, { type: 'missing-asset' }), []);
  await page.close();
});

// Each instrument from its level icon: a tap, a slide and a strum across the middle of the
// screen; some note of the instrument must sound.
const instruments = [
  { icon: 'game305_gate1.png', notes: /\.mp3$/ },
  { icon: 'game305_gate2.png', notes: /\.mp3$/ },
  { icon: 'game305_gate3.png', notes: /\.mp3$/ },
  { icon: 'game305_gate4.png', notes: /\.mp3$/ },
];

test('a note on each instrument', async () => {
  const { page } = await openGame(session, { context: await session.newContext() });
  await agreeToTerms(page);
  await tapNode(page, 'texture=btn_start1.png');
  let gate = await waitForScene(page, 'GateSence');
  await showTile(page, 'gate4.png');
  await tapNode(page, 'texture=gate4.png');
  let select = await waitForScene(page, 'Game305GateSence', { from: gate.index + 1 });
  const played = [];
  for (const instrument of instruments) {
    const from = (await events(page)).length;
    await tapNode(page, `texture=${instrument.icon}`);
    const scene = await waitForScene(page, undefined, { from });
    const start = (await events(page)).length;
    await tapAt(page, 30, 30);
    await tapAt(page, 50, 45);
    await dragAt(page, 10, 30, 90, 30, 20);
    await dragAt(page, 50, 90, 50, 10, 20);
    await page.waitForTimeout(300);
    const sounds = (await eventsSince(page, start, { type: 'sound' })).map((e) => e.name).filter((n) => !n.startsWith('ef_'));
    played.push({ scene: scene.event.layer, sounds: sounds.length });
    assert.ok(sounds.length > 0, `${scene.event.layer} played no note (sounds: ${sounds})`);
    await page.keyboard.press('Escape');
    select = await waitForScene(page, 'Game305GateSence', { from: scene.index + 1 });
  }
  assert.equal(new Set(played.map((p) => p.scene)).size, 4, JSON.stringify(played));
  await page.close();
});
