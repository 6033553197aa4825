// The data directory across a tab closed while its write-back to IndexedDB is still under way,
// a damaged journal of the newest files, a journal that localStorage has no room for, an
// IndexedDB database that another page left in another shape, and no IndexedDB at all.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBrowser, waitForLine } from './browser.mjs';
import { openGame, waitForScene, waitForEvent, find, tapNode, tapWhenShown, agreeToTerms } from './game.mjs';

let session;
// /blank: an empty page of the game's origin, from which a test changes the game's database.
const blank = (req, res) => res.writeHead(200, { 'Content-Type': 'text/html' }).end('<!doctype html>');
before(async () => { session = await openBrowser({ routes: { '/blank': blank } }); });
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
// sound entry (user_record.db3) is written.
const damaged = [
  { name: 'not JSON', journal: () => '{"dir":', lines: [/ignoring the storage journal, it cannot be read/], written: false },
  { name: 'another shape', journal: () => '[1,2]', lines: [/ignoring the storage journal, it is not one of this data directory/], written: false },
  { name: 'another folder', journal: (dir) => JSON.stringify({ dir: `${dir}-other`, files: {} }), lines: [/not one of this data directory/], written: false },
  {
    name: 'bad entries beside a sound one',
    journal: (dir) => JSON.stringify({ dir, files: {
      [`${dir}/../escaped.txt`]: 'aGk=', '/escaped.txt': 'aGk=', [`${dir}/x/../settings.db`]: 'aGk=',
      [`${dir}/outbox.db-wal`]: '%%%', [`${dir}/outbox.db-shm`]: 5, [`${dir}/user_record.db3`]: 'aGk=',
    } }),
    lines: [/dropped 3 storage journal entries for files the game does not keep/, /outbox\.db-wal/, /outbox\.db-shm.*not a file's contents/],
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
    const files = await page.evaluate((d) => ['/escaped.txt', `${d}/../escaped.txt`, `${d}/user_record.db3`, `${d}/outbox.db-wal`]
      .map((p) => FS.analyzePath(p).exists), dir);
    assert.deepEqual(files, [false, false, written, false]);
    await context.close();
  });
}

test('journal entries for files the game does not keep are dropped once, with one line', async () => {
  const context = await session.newContext();
  const others = 2000;
  await context.addInitScript(([key, count]) => {
    if (localStorage.getItem('seeded')) return;
    localStorage.setItem('seeded', '1');
    const files = { '/playroom/user_record.db3': 'aGk=' };
    for (let i = 0; i < count; ++i) files[i % 2 ? `/playroom/left/${i}` : `/playroom/notes-${i}.txt`] = 'aGk=';
    localStorage.setItem(key, JSON.stringify({ dir: '/playroom', files }));
  }, [journalKey, others]);
  const dropped = /dropped (\d+) storage journal entries for files the game does not keep/;
  const visit = async () => {
    const { page, lines } = await openGame(session, { context });
    await waitForScene(page, 'MenuSence');
    await storageIdle(page);
    const names = await page.evaluate(() => FS.readdir('/playroom'));
    await page.close();
    return { names, lines };
  };

  let { names, lines } = await visit();
  assert.deepEqual(lines.filter((l) => dropped.test(l)).map((l) => l.match(dropped)[1]), [String(others)], lines.join('\n'));
  assert.ok(names.includes('user_record.db3'), names.join(' '));
  assert.ok(!names.some((n) => n === 'left' || n.startsWith('notes-')), names.join(' '));

  ({ names, lines } = await visit());
  assert.ok(!lines.some((l) => dropped.test(l)), lines.join('\n'));
  assert.ok(names.includes('user_record.db3'), names.join(' '));
  assert.ok(!names.some((n) => n === 'left' || n.startsWith('notes-')), names.join(' '));
  await context.close();
});

// Another page of the same origin opens the game's database one version up and changes it in
// the upgrade ("store": deletes the file store, "index": deletes the store's index, "": nothing);
// resolves to "upgraded", or "blocked" while a connection stays open.
function upgradeDatabase(page, change) {
  return page.evaluate((what) => new Promise((resolve, reject) => {
    const name = '/playroom';
    const probe = indexedDB.open(name);
    probe.onerror = () => reject(probe.error);
    probe.onsuccess = () => {
      const version = probe.result.version;
      probe.result.close();
      const request = indexedDB.open(name, version + 1);
      request.onupgradeneeded = () => {
        if (what === 'store') request.result.deleteObjectStore('FILE_DATA');
        if (what === 'index') request.transaction.objectStore('FILE_DATA').deleteIndex('timestamp');
      };
      request.onsuccess = () => { request.result.close(); resolve('upgraded'); };
      request.onblocked = () => resolve('blocked');
      request.onerror = () => reject(request.error);
    };
  }), change);
}

// How the database is changed, and whether the game is playing meanwhile (otherwise it is
// closed and opened again after); `kept`: whether what was stored before is still read.
const changedDatabases = [
  { name: 'its file store deleted', change: 'store', kept: false },
  { name: 'its index deleted', change: 'index', kept: true },
  { name: 'upgraded, the store kept', change: '', kept: true },
  { name: 'its file store deleted while the game plays', change: 'store', playing: true, kept: true },
];

for (const { name, change, playing, kept } of changedDatabases) {
  test(`progress is stored in IndexedDB again after another page left the database ${name}`, async () => {
    const context = await session.newContext();
    let { page, lines } = await openGame(session, { context });
    await agreeToTerms(page);
    await storageIdle(page);
    if (!playing) await page.close();
    const other = await context.newPage();
    await other.goto(`${session.server.origin}/blank`);
    assert.equal(await upgradeDatabase(other, change), 'upgraded');
    await other.close();

    if (!playing) {
      ({ page, lines } = await openGame(session, { context }));
      await waitForScene(page, 'MenuSence');
      const asked = !(await find(page, 'texture=yszc_btn_ok.png')).error;
      assert.equal(asked, !kept, 'the consent dialog shows only where the stored data went with the store');
      if (asked) await agreeToTerms(page);
    }
    await tapNode(page, 'texture=btn_start1.png');
    await waitForScene(page, 'GateSence');
    await tapWhenShown(page, 'texture=gate3.png');
    await waitForEvent(page, { type: 'setting', key: 'savedItemNo', value: 3 });
    await storageIdle(page);
    assert.ok(!lines.some((l) => /cannot (read|write) the data directory/.test(l)), lines.join('\n'));
    assert.equal(await page.evaluate((key) => localStorage.getItem(key), journalKey), null,
      'the journal is dropped once IndexedDB holds its files');
    await page.close();

    ({ page } = await openGame(session, { context }));
    await waitForScene(page, 'MenuSence');
    assert.ok((await find(page, 'texture=yszc_btn_ok.png')).error, 'no consent dialog on the next visit');
    await tapNode(page, 'texture=btn_start1.png');
    await waitForScene(page, 'GateSence');
    const third = await find(page, 'texture=gate3.png');
    assert.ok(Math.abs(third.x - 50) < 5, `the family list opens on the third family (x ${third.x})`);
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

test('without IndexedDB, as in a private window, progress lives in the journal and the failing write-back is said once', async () => {
  const context = await session.newContext();
  await context.addInitScript(() => {
    IDBFactory.prototype.open = () => { throw new DOMException('no IndexedDB here', 'InvalidStateError'); };
  });
  let { page, lines } = await openGame(session, { context });
  await agreeToTerms(page);
  await tapNode(page, 'texture=btn_start1.png');
  await waitForScene(page, 'GateSence');
  await tapWhenShown(page, 'texture=gate3.png');
  await waitForEvent(page, { type: 'setting', key: 'savedItemNo', value: 3 });
  await storageIdle(page);
  assert.equal(lines.filter((l) => /cannot write the data directory to IndexedDB/.test(l)).length, 1, lines.join('\n'));
  await page.close();

  ({ page } = await openGame(session, { context }));
  await waitForScene(page, 'MenuSence');
  assert.ok((await find(page, 'texture=yszc_btn_ok.png')).error, 'no consent dialog on a second visit');
  await tapNode(page, 'texture=btn_start1.png');
  await waitForScene(page, 'GateSence');
  const third = await find(page, 'texture=gate3.png');
  assert.ok(Math.abs(third.x - 50) < 5, `the family list opens on the third family (x ${third.x})`);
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
