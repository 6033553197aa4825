// A new deploy over one a player has visited: the old version keeps playing, offline too,
// until the service worker holds all of the new one; the next start runs the new one whole.
// No page ever asks for a file of the other deploy.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { promises as fs } from 'node:fs';
import { deployDir } from './browser.mjs';
import { openDeployed, openDeployedGame, waitForOfflineCopy, newestCached, waitForNewerCopy, servedPaths,
  deployAnother, tempDir } from './deployed.mjs';
import { waitForScene, tapNode, agreeToTerms, openComments, focusCommentBox } from './game.mjs';

let session, temp;
before(async () => {
  session = await openDeployed();
  temp = await tempDir();
});
after(async () => {
  await session.close();
  await fs.rm(temp, { recursive: true, force: true });
});

// A start of the game in a new tab: which version ran, and every path it asked for.
async function start() {
  const { page, lines, paths } = await openDeployedGame(session);
  await waitForScene(page, 'MenuSence');
  return { page, lines, paths, version: await page.evaluate(() => window.playroomVersion) };
}

const outside = (paths, files) => paths.filter((p) => !servedPaths(files).has(p));

test('a new deploy runs whole from the start after the one that cached it, never mixed with the old', async () => {
  const a = JSON.parse(await fs.readFile(`${deployDir}/files.json`, 'utf8'));
  const b = await deployAnother(temp);
  assert.notEqual(b.files['playroom.js'], a['playroom.js']);

  let { page } = await openDeployedGame(session);
  await agreeToTerms(page);
  await waitForOfflineCopy(page);
  const versionA = await newestCached(page);
  await page.close();

  // B is on the host; offline, A plays.
  session.setRoot(b.dir);
  await session.network.off();
  let run = await start();
  assert.equal(run.version, versionA);
  await run.page.close();
  await session.network.on(b.dir);

  // Online: A still starts (its copy is whole), while B is fetched in the background.
  const old = await start();
  assert.equal(old.version, versionA);
  assert.equal(await waitForNewerCopy(old.page, versionA), b.version);

  // The next start is B, whole; A's tab plays on and still finds its own files (its fonts).
  run = await start();
  assert.equal(run.version, b.version);
  await openComments(old.page);
  await focusCommentBox(old.page);
  await old.page.waitForFunction(() => FS.analyzePath('/usr/share/fonts/truetype/wqy/wqy-microhei.ttc').exists, null,
    { timeout: 20000 });
  assert.deepEqual(outside(old.paths, a), [], 'the old tab asked only for files of its deploy');
  assert.deepEqual(outside(run.paths, b.files), [], 'the new start asked only for files of its deploy');
  assert.ok(run.paths.includes(`/${b.files['playroom-start.data']}`) && run.paths.includes(`/${b.files['playroom.js']}`));
  assert.ok(!run.lines.some((l) => /pageerror/.test(l)), run.lines.join('\n'));
  await tapNode(run.page, 'texture=btn_start1.png');
  await waitForScene(run.page, 'GateSence');
  await run.page.close();
  await old.page.close();

  // Offline again: B.
  await session.network.off();
  run = await start();
  assert.equal(run.version, b.version);
  await run.page.close();
  await session.network.on();
});
