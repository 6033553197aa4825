// Sound in the page: under the browser's autoplay rule the audio context starts suspended, the
// first touch starts it and the menu music asked for before that plays; effects wait for their
// decode or a stop, music loops, and a damaged sound file is said once.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBrowser } from './browser.mjs';
import { openGame, waitForScene, waitForEvent, tapAt, tapNode, agreeToTerms, eventsSince, events, showTile } from './game.mjs';

// Chromium's rule for pages (sound after the page was touched). Its --autoplay-policy=
// user-gesture-required lets a headless page's audio context run from the start.
const autoplay = '--autoplay-policy=document-user-activation-required';

test('the first touch starts the sound, and the menu music asked for before it plays', async () => {
  const session = await openBrowser({ args: [autoplay] });
  try {
    const context = await session.newContext();
    const page = await context.newPage();
    // Playwright's own page calls count as a user's touch, so the page is only read through
    // the DevTools protocol here.
    const cdp = await context.newCDPSession(page);
    const read = async (expression) => {
      const answer = await cdp.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
      if (answer.exceptionDetails) throw new Error(answer.exceptionDetails.text);
      return answer.result.value;
    };
    const until = async (expression, what) => {
      const end = Date.now() + 20000;
      while (!(await read(expression))) {
        if (Date.now() > end) throw new Error(`never: ${what}`);
        await new Promise((r) => setTimeout(r, 50));
      }
    };
    await page.goto(`${session.server.origin}/playroom.html`);
    await until(`(window.playroomEvents ?? []).some((e) => e.type === 'music' && e.name === 'bgmusic_menu.mp3')`, 'the menu music');
    await until(`!!Module.playroomAudio?.context`, 'an audio context');
    await new Promise((r) => setTimeout(r, 300));
    assert.equal(await read('navigator.userActivation.hasBeenActive'), false);
    assert.equal(await read('Module.playroomAudio.context.state'), 'suspended', 'no sound before a touch');

    await page.mouse.click(400, 400);  // on the menu, away from its buttons and the dialog's
    await until(`Module.playroomAudio.context.state === 'running'`, 'the audio context running after the touch');
    // What the game's audio node sends out, over half a second.
    const loudness = await read(`(async () => {
      const context = Module.playroomAudio.context, analyser = context.createAnalyser();
      Module.playroomAudio.output.connect(analyser);
      let peak = 0;
      const samples = new Float32Array(analyser.fftSize);
      for (let i = 0; i < 10; ++i) {
        await new Promise((r) => setTimeout(r, 50));
        analyser.getFloatTimeDomainData(samples);
        for (const s of samples) peak = Math.max(peak, Math.abs(s));
      }
      return peak;
    })()`);
    assert.ok(loudness > 0.01, `the menu music is heard (peak ${loudness})`);
    const music = await read(`playroomEvents.filter((e) => e.type.startsWith('music')).map((e) => e.type + ' ' + e.name)`);
    assert.deepEqual(music, ['music bgmusic_menu.mp3'], 'the music was neither stopped nor started again');
  } finally {
    await session.close();
  }
});

// What the page plays, seen from outside the game: every buffer source started or stopped, and
// decodes that can be held back (`hold()`, then `release()`) or cut to their first `cutTo`
// seconds.
function watchSound() {
  const fixture = { starts: [], stops: [], held: null, release: () => {}, cutTo: 0 };
  fixture.hold = () => { fixture.held = new Promise((r) => { fixture.release = r; }); };
  window.soundFixture = fixture;
  const { start, stop } = AudioBufferSourceNode.prototype;
  AudioBufferSourceNode.prototype.start = function (...args) { fixture.starts.push(this); return start.apply(this, args); };
  AudioBufferSourceNode.prototype.stop = function (...args) { fixture.stops.push(this); return stop.apply(this, args); };
  const decode = fixture.decode = BaseAudioContext.prototype.decodeAudioData;
  BaseAudioContext.prototype.decodeAudioData = function (data, ok, bad) {
    const held = fixture.held;
    return decode.call(this, data).then(async (buffer) => {
      await held;
      if (fixture.cutTo && buffer.duration > fixture.cutTo) {
        const cut = new AudioBuffer({ length: Math.round(fixture.cutTo * buffer.sampleRate), numberOfChannels: buffer.numberOfChannels, sampleRate: buffer.sampleRate });
        for (let c = 0; c < buffer.numberOfChannels; ++c) cut.copyToChannel(buffer.getChannelData(c).subarray(0, cut.length), c);
        buffer = cut;
      }
      if (ok) ok(buffer);
      return buffer;
    }, (error) => { if (bad) bad(error); throw error; });
  };
}

// The sources started with the sound of the pack's file `name` (decoded here, as the page
// decodes it), and how many of them were stopped.
const startsOf = (page, name) => page.evaluate(async (name) => {
  const { starts, stops, decode } = window.soundFixture, context = Module.playroomAudio.context;
  const mine = await decode.call(context, Module.FS.readFile(`/assets/${name}`).buffer);
  const same = (b) => b && b.length === mine.length && b.getChannelData(0).every((s, i) => s === mine.getChannelData(0)[i]);
  const started = starts.filter((s) => same(s.buffer));
  return { started: started.length, stopped: started.filter((s) => stops.includes(s)).length };
}, name);

describe('effects and music', () => {
  let session;
  before(async () => { session = await openBrowser(); });
  after(async () => { await session.close(); });

  const open = async () => {
    const context = await session.newContext();
    await context.addInitScript(watchSound);
    return { context, ...(await openGame(session, { context })) };
  };
  const toPianoSelect = async (page) => {
    await tapNode(page, 'texture=btn_start1.png');
    const gate = await waitForScene(page, 'GateSence');
    await showTile(page, 'gate4.png');
    await tapNode(page, 'texture=gate4.png');
    return waitForScene(page, 'Game305GateSence', { from: gate.index + 1 });
  };

  test('a note played before its sound was decoded is heard once, when the decode lands', async () => {
    const { context, page } = await open();
    await agreeToTerms(page);
    await toPianoSelect(page);
    await page.evaluate(() => window.soundFixture.hold());
    const from = (await events(page)).length;
    await tapNode(page, 'texture=game305_gate1.png');
    const piano = await waitForScene(page, undefined, { from });
    await tapAt(page, 30, 30);
    const note = (await waitForEvent(page, { type: 'sound' }, { from: piano.index })).event.name;
    await page.waitForTimeout(300);
    assert.equal((await startsOf(page, note)).started, 0, `${note} waits for its decode`);
    await page.evaluate(() => window.soundFixture.release());
    await page.waitForTimeout(300);
    assert.deepEqual(await startsOf(page, note), { started: 1, stopped: 0 }, `${note} is heard once`);
    await context.close();
  });

  test('leaving a balloon challenge silences its spoken question, playing or still decoding', async () => {
    const { context, page } = await open();
    await agreeToTerms(page);
    await tapNode(page, 'texture=btn_start1.png');
    await waitForScene(page, 'GateSence');
    await tapNode(page, 'texture=gate1.png');
    let select = await waitForScene(page, 'Game582GateSence');
    for (const decoding of [true, false]) {
      if (decoding) await page.evaluate(() => window.soundFixture.hold());
      const from = (await events(page)).length;
      await tapNode(page, 'texture=game582_gate1.png');
      const level = await waitForScene(page, undefined, { from });
      const question = (await eventsSince(page, from, { type: 'sound' })).map((e) => e.name).find((n) => !n.startsWith('ef_'));
      await page.waitForTimeout(200);
      await page.keyboard.press('Escape');
      select = await waitForScene(page, 'Game582GateSence', { from: level.index + 1 });
      await page.evaluate(() => window.soundFixture.release());
      await page.waitForTimeout(300);
      const heard = await startsOf(page, question);
      assert.deepEqual(heard, decoding ? { started: 0, stopped: 0 } : { started: 1, stopped: 1 },
        `${question} ${decoding ? 'never starts' : 'is stopped'}`);
    }
    await context.close();
  });

  test('damaged sound files are said once each, and the game goes on', async () => {
    const { context, page, lines } = await open();
    await agreeToTerms(page);
    // The family list's music and the piano's notes, damaged once they arrive and before they
    // are first played.
    const damaged = ['bgmusic_gate.mp3', ...[1, 2, 3, 4, 5, 6, 7, 8].map((n) => `game305_${n}.mp3`)];
    await page.waitForFunction((names) => {
      if (!names.every((n) => Module.FS.analyzePath(`/assets/${n}`).exists)) return false;
      for (const n of names) Module.FS.writeFile(`/assets/${n}`, new Uint8Array(3000).fill(0x5a));
      return true;
    }, damaged, { timeout: 30000, polling: 50 });
    const select = await toPianoSelect(page);
    await tapNode(page, 'texture=game305_gate1.png');
    const piano = await waitForScene(page, undefined, { from: select.index + 1 });
    for (let i = 0; i < 2; ++i) {
      await tapAt(page, 30, 30);
      await page.waitForTimeout(300);
    }
    const notes = (await eventsSince(page, piano.index, { type: 'sound' })).map((e) => e.name);
    assert.deepEqual(notes, [notes[0], notes[0]]);
    await page.keyboard.press('Escape');
    const back = await waitForScene(page, 'Game305GateSence', { from: piano.index + 1 });
    await page.keyboard.press('Escape');
    const gate = await waitForScene(page, 'GateSence', { from: back.index + 1 });
    await waitForEvent(page, { type: 'music', name: 'bgmusic_gate.mp3' }, { from: gate.index - 2 });
    await page.waitForTimeout(300);
    const said = lines.filter((l) => /cannot be (read|decoded)/.test(l)).map((l) => l.match(/(sound|music) \/assets\/(\S+):/).slice(1).join(' '));
    assert.deepEqual(said, ['music bgmusic_gate.mp3', `sound ${notes[0]}`], lines.join('\n'));
    assert.ok(!lines.some((l) => /pageerror/.test(l)), lines.join('\n'));
    await context.close();
  });

  test('all eight piano keys at once, three times full scale summed, come out under full scale', async () => {
    const context = await session.newContext({ hasTouch: true });
    await context.addInitScript(watchSound);
    const { page } = await openGame(session, { context });
    await agreeToTerms(page);
    const select = await toPianoSelect(page);
    await tapNode(page, 'texture=game305_gate1.png');
    const piano = await waitForScene(page, undefined, { from: select.index + 1 });
    await page.evaluate(() => {
      // Every sample that goes out, from here on.
      const { context, output } = Module.playroomAudio, tap = context.createScriptProcessor(4096, 2, 1);
      window.outputPeak = 0;
      tap.onaudioprocess = (e) => {
        for (let c = 0; c < e.inputBuffer.numberOfChannels; ++c)
          for (const s of e.inputBuffer.getChannelData(c)) window.outputPeak = Math.max(window.outputPeak, Math.abs(s));
      };
      output.connect(tap);
      tap.connect(context.destination);
      window.keepTap = tap;
    });
    const box = await page.locator('#canvas').boundingBox();
    const keys = [0, 1, 2, 3, 4, 5, 6, 7].map((i) => ({ id: i + 1, x: box.x + box.width * (6.25 + 12.5 * i) / 100, y: box.y + box.height * 0.88 }));
    const cdp = await context.newCDPSession(page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: keys });
    await page.waitForTimeout(80);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await page.waitForTimeout(800);
    const notes = (await eventsSince(page, piano.index, { type: 'sound' })).map((e) => e.name).filter((n) => !n.startsWith('ef_'));
    assert.equal(new Set(notes).size, 8, notes.join(' '));
    const peak = await page.evaluate(() => window.outputPeak);
    assert.ok(peak > 0.5 && peak < 1, `the chord is heard, under full scale (peak ${peak})`);
    await context.close();
  });

  test('the menu music loops', async () => {
    const { context, page } = await open();
    await page.evaluate(() => { window.soundFixture.cutTo = 0.5; });
    await agreeToTerms(page);
    await page.waitForFunction(() => Module.playroomAudio.context.state === 'running' && Module.playroomAudio.context.currentTime > 1.6);
    const peak = await page.evaluate(async () => {
      const context = Module.playroomAudio.context, analyser = context.createAnalyser();
      Module.playroomAudio.output.connect(analyser);
      const samples = new Float32Array(analyser.fftSize);
      let peak = 0;
      for (let i = 0; i < 10; ++i) {
        await new Promise((r) => setTimeout(r, 50));
        analyser.getFloatTimeDomainData(samples);
        for (const s of samples) peak = Math.max(peak, Math.abs(s));
      }
      return peak;
    });
    assert.ok(peak > 0.01, `the music cut to half a second still sounds after three times that (peak ${peak})`);
    assert.deepEqual((await eventsSince(page, 0)).filter((e) => e.type.startsWith('music')).map((e) => e.type), ['music']);
    await context.close();
  });
});
