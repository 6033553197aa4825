// The deployed game after one visit with the network gone: a level of every family plays, the
// fonts come from the offline copy, and what was stored offline is there once back online.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openDeployed, openDeployedGame, waitForOfflineCopy } from './deployed.mjs';
import { waitForScene, waitForEvent, eventsSince, events, find, tapAt, tapNode, tapWhenShown, agreeToTerms,
  showTile, openComments, focusCommentBox } from './game.mjs';

let session;
before(async () => { session = await openDeployed(); });
after(async () => { await session.close(); });

// A level of each family from the family list: its tile, level icon, and what a player does
// there until the game answers with a sound.
const families = [
  { tile: 'gate4.png', select: 'Game305GateSence', icon: 'game305_gate1.png', play: (page) => tapAt(page, 30, 30) },
  {
    tile: 'gate2.png', select: 'Game516GateSence', icon: 'game516_gate_btn1.png',
    play: async (page) => {
      await tapAt(page, 50, 50);  // "Tap to start"
      await tapWhenShown(page, 'texture=game516_line_1.png', 15000);
    },
  },
  {
    tile: 'gate3.png', select: 'Game663GateSence', icon: 'game663_gateicon.png',
    play: async (page) => {
      for (const end = Date.now() + 20000; Date.now() < end; await page.waitForTimeout(40)) {
        for (const frame of [3, 2, 1]) {
          const where = await find(page, `texture=game663_anim1_${frame}.png`);
          if (!where.error) return tapAt(page, where.x, where.y);
        }
      }
      throw new Error('no hamster came out');
    },
  },
  { tile: 'gate1.png', select: 'Game582GateSence', icon: 'game582_gate8.png', play: (page) => tapAt(page, 50, 50) },
];

async function playEveryFamily(page) {
  await tapNode(page, 'texture=btn_start1.png');
  let list = await waitForScene(page, 'GateSence');
  for (const family of families) {
    await showTile(page, family.tile);
    await tapNode(page, `texture=${family.tile}`);
    const select = await waitForScene(page, family.select, { from: list.index + 1 });
    await tapNode(page, `texture=${family.icon}`);
    const level = await waitForScene(page, undefined, { from: select.index + 1 });
    const from = (await events(page)).length;
    await family.play(page);
    await waitForEvent(page, { type: 'sound' }, { from });
    await page.keyboard.press('Escape');
    const back = await waitForScene(page, family.select, { from: level.index + 1 });
    await page.keyboard.press('Escape');
    list = await waitForScene(page, 'GateSence', { from: back.index + 1 });
  }
  await page.keyboard.press('Escape');
  await waitForScene(page, 'MenuSence', { from: list.index + 1 });
}

test('after one visit the game plays offline: a level of every family, and the fonts', async () => {
  let { page } = await openDeployedGame(session);
  await agreeToTerms(page);
  await waitForOfflineCopy(page);
  await page.close();

  await session.network.off();
  let lines;
  ({ page, lines } = await openDeployedGame(session));
  try {
    await waitForScene(page, 'MenuSence');
    await playEveryFamily(page);
    await openComments(page);
    await focusCommentBox(page);
    await page.waitForFunction(() => FS.analyzePath('/usr/share/fonts/truetype/wqy/wqy-microhei.ttc').exists, null,
      { timeout: 20000 });
    assert.deepEqual(await eventsSince(page, 0, { type: 'missing-asset' }), []);
    assert.ok(!lines.some((l) => /cannot fetch|pageerror/.test(l)), lines.join('\n'));
  } finally {
    await page.close();
    await session.network.on();
  }
});

test('progress stored offline is there after going online and loading again', async () => {
  const context = await session.newContext();
  let { page } = await openDeployedGame(session, { context });
  await agreeToTerms(page);
  await waitForOfflineCopy(page);
  await page.close();

  await session.network.off();
  try {
    ({ page } = await openDeployedGame(session, { context }));
    await waitForScene(page, 'MenuSence');
    await tapNode(page, 'texture=btn_start1.png');
    await waitForScene(page, 'GateSence');
    await tapWhenShown(page, 'texture=gate3.png');
    await waitForEvent(page, { type: 'setting', key: 'savedItemNo', value: 3 });
    await page.waitForFunction(() => !Module.playroomStorage.syncing && !Module.playroomStorage.changed, null, { polling: 20 });
  } finally {
    await session.network.on();
  }
  await page.reload();
  await waitForScene(page, 'MenuSence');
  assert.ok((await find(page, 'texture=yszc_btn_ok.png')).error, 'no consent dialog: the agreement was kept');
  await tapNode(page, 'texture=btn_start1.png');
  await waitForScene(page, 'GateSence');
  const third = await find(page, 'texture=gate3.png');
  assert.ok(Math.abs(third.x - 50) < 5, `the family list opens on the third family (x ${third.x})`);
  await context.close();
});
