// Sound under the browser's autoplay rule: the audio context starts suspended, the first touch
// starts it, and the menu music asked for before that plays.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openBrowser } from './browser.mjs';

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
    await until(`!!Module.SDL2?.audioContext`, 'an audio context');
    await new Promise((r) => setTimeout(r, 300));
    assert.equal(await read('navigator.userActivation.hasBeenActive'), false);
    assert.equal(await read('Module.SDL2.audioContext.state'), 'suspended', 'no sound before a touch');

    await page.mouse.click(400, 400);  // on the menu, away from its buttons and the dialog's
    await until(`Module.SDL2.audioContext.state === 'running'`, 'the audio context running after the touch');
    // What the game's audio node sends out, over half a second.
    const loudness = await read(`(async () => {
      const context = Module.SDL2.audioContext, analyser = context.createAnalyser();
      Module.SDL2.audio.scriptProcessorNode.connect(analyser);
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
