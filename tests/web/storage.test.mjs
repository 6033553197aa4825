// The data directory across a tab closed while its write-back to IndexedDB is still under way,
// a damaged journal of the newest files, and a journal that localStorage has no room for.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBrowser, waitForLine } from './browser.mjs';
import { openGame, waitForScene, waitForEvent, find, tapNode, tapWhenShown, agreeToTerms } from './game.mjs';

let session;
before(async () => { session = await openBrowser(); });
after(async () => { await session.close(); });

// While window.holdWriteBacks is set, a write-back to IndexedDB stops after reading what is
// stored, before it writes anything: the moment a slow device closes the tab in.
function holdWriteBacks() {
  const open = IDBIndex.prototype.openKeyCursor;
  IDBIndex.prototype.openKeyCursor = function (...args) {
    const request = open.apply(this, args);
    let handler = null;
    Object.defineProperty(request, 'onsuccess', { get: () => handler, set: (h) => { handler = h; } });
    request.addEventListener('success', (event) => {
      if (!request.result && window.holdWriteBacks) return;  // never finishes
      handler?.(event);
    });
    return request;
  };
}

const journalKey = 'playroom-storage-journal';
const storageIdle = (page) => page.waitForFunction(() => {
  const s = Module.playroomStorage;
  return s && !s.syncing && !s.changed;
}, null, { polling: 20 });

test('progress stored just before the tab closed mid write-back is there on the next visit', async () => {
  const context = await session.newContext();
  await context.addInitScript(holdWriteBacks);
  let { page } = await openGame(session, { context });
  await agreeToTerms(page);
  await storageIdle(page);
  await page.evaluate(() => { window.holdWriteBacks = true; });
  await tapNode(page, 'texture=btn_start1.png');
  await waitForScene(page, 'GateSence');
  await tapWhenShown(page, 'texture=gate3.png');
  await waitForEvent(page, { type: 'setting', key: 'savedItemNo', value: 3 });
  await page.waitForFunction(() => Module.playroomStorage.syncing, null, { polling: 20 });
  await page.close();

  ({ page } = await openGame(session, { context }));
  await waitForScene(page, 'MenuSence');
  assert.ok((await find(page, 'texture=yszc_btn_ok.png')).error, 'no consent dialog on a second visit');
  await storageIdle(page);
  assert.equal(await page.evaluate((key) => localStorage.getItem(key), journalKey), null,
    'the journal is dropped once IndexedDB holds its files');
  await tapNode(page, 'texture=btn_start1.png');
  await waitForScene(page, 'GateSence');
  const third = await find(page, 'texture=gate3.png');
  assert.ok(Math.abs(third.x - 50) < 5, `the family list opens on the third family (x ${third.x})`);
  await context.close();
});

// Each journal is left in localStorage before a visit; the lines it gives, and whether the one
// sound entry (hello.txt) is written.
const damaged = [
  { name: 'not JSON', journal: () => '{"dir":', lines: [/ignoring the storage journal, it cannot be read/], written: false },
  { name: 'another shape', journal: () => '[1,2]', lines: [/ignoring the storage journal, it is not one of this data directory/], written: false },
  { name: 'another folder', journal: (dir) => JSON.stringify({ dir: `${dir}-other`, files: {} }), lines: [/not one of this data directory/], written: false },
  {
    name: 'bad entries beside a sound one',
    journal: (dir) => JSON.stringify({ dir, files: {
      [`${dir}/../escaped.txt`]: 'aGk=', '/escaped.txt': 'aGk=', [`${dir}/x/./y`]: 'aGk=',
      [`${dir}/bad.txt`]: '%%%', [`${dir}/number.txt`]: 5, [`${dir}/hello.txt`]: 'aGk=',
    } }),
    lines: [/escaped\.txt.*not a path under/, /"\/escaped\.txt".*not a path under/, /x\/\.\/y.*not a path under/, /bad\.txt/, /number\.txt.*not a file's contents/],
    written: true,
  },
];

for (const { name, journal, lines: expected, written } of damaged) {
  test(`a damaged storage journal is logged and left out: ${name}`, async () => {
    const context = await session.newContext();
    let { page } = await openGame(session, { context });
    await waitForScene(page, 'MenuSence');
    await storageIdle(page);
    const dir = await page.evaluate(() => Module.playroomStorage.dir);
    await page.close();
    await context.addInitScript(([key, text]) => localStorage.setItem(key, text), [journalKey, journal(dir)]);

    let lines;
    ({ page, lines } = await openGame(session, { context }));
    await waitForScene(page, 'MenuSence');
    for (const line of expected) await waitForLine(lines, line);
    assert.ok(!lines.some((l) => l.startsWith('pageerror')), lines.join('\n'));
    const files = await page.evaluate((d) => ['/escaped.txt', `${d}/../escaped.txt`, `${d}/hello.txt`, `${d}/bad.txt`]
      .map((p) => FS.analyzePath(p).exists), dir);
    assert.deepEqual(files, [false, false, written, false]);
    await context.close();
  });
}

test('a journal that does not fit in localStorage leaves one line and IndexedDB alone', async () => {
  const context = await session.newContext();
  // A journal left by an earlier visit, older than what IndexedDB will hold.
  await context.addInitScript((key) => {
    if (!sessionStorage.getItem('seeded')) localStorage.setItem(key, JSON.stringify({ dir: '/playroom', files: {} }));
    sessionStorage.setItem('seeded', '1');
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function (k, v) {
      if (k === key) throw new DOMException('full', 'QuotaExceededError');
      return setItem.call(this, k, v);
    };
  }, journalKey);
  let { page, lines } = await openGame(session, { context });
  await agreeToTerms(page);
  await tapNode(page, 'texture=btn_start1.png');
  await waitForScene(page, 'GateSence');
  await tapWhenShown(page, 'texture=gate3.png');
  await waitForEvent(page, { type: 'setting', key: 'savedItemNo', value: 3 });
  await storageIdle(page);
  assert.equal(lines.filter((l) => /cannot keep the storage journal in localStorage; relying on IndexedDB alone/.test(l)).length, 1, lines.join('\n'));
  assert.equal(await page.evaluate((key) => localStorage.getItem(key), journalKey), null, 'no stale journal is left');
  await page.close();

  ({ page } = await openGame(session, { context }));
  await waitForScene(page, 'MenuSence');
  assert.ok((await find(page, 'texture=yszc_btn_ok.png')).error, 'no consent dialog on a second visit');
  await context.close();
});

test('the settings log stays small over many visits, since each changed file is journaled whole', async () => {
  const context = await session.newContext();
  const { page } = await openGame(session, { context });
  await agreeToTerms(page);
  const visits = 30;  // each launch stores one setting: 30 unfolded visits leave a log of 240 KB
  for (let visit = 2; visit <= visits; ++visit) {
    await page.reload();
    await waitForEvent(page, { type: 'setting', key: 'appUseTime_new', value: visit });
  }
  await storageIdle(page);
  const log = await page.evaluate(() => FS.stat('/playroom/settings.db-wal').size);
  assert.ok(log <= 64 * 1024, `the write-ahead log is ${log} bytes`);
  await context.close();
});
