// Second visit and offline start of the deployed page on a slow phone (after `bash
// scripts/web.sh --build-only` and `npm ci --prefix tests/web`):
//   node bench/web/revisit.mjs [RUNS]
// Each run takes a fresh profile through a first visit (no throttling) until the service worker
// holds the deploy, then, with chromium's DevTools protocol throttling the page (150 ms round
// trip, 1.6 Mbit/s down, 750 kbit/s up, CPU 4x slower):
// - a second visit: navigation start to the first frame of the menu, and the bytes the server
//   sent for it (what went over the wire, headers included) by five seconds after;
// - an offline start (the server stopped, the browser offline): navigation start to the menu.
// Prints the median of RUNS runs (default 5) and each run's figures. The service worker's own
// requests (its update check of sw.js) are not throttled: the protocol throttles pages.
import { deployDir } from '../../tests/web/browser.mjs';
import { openDeployed, openDeployedGame, waitForOfflineCopy } from '../../tests/web/deployed.mjs';
import { waitForScene, agreeToTerms } from '../../tests/web/game.mjs';

const runs = Number(process.argv[2] ?? 5);
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

const session = await openDeployed();
// Bytes the server's sockets have written, whichever server is up.
let sent = 0;
const count = (server) => server.on('connection', (socket) => socket.on('close', () => { sent += socket.bytesWritten; }));
count(session.rawServer());

async function throttled(context) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8,
  });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  return page;
}

// Navigation start to the menu scene's first frame, in ms.
async function toMenu(page) {
  await page.goto(`${session.server.origin}/`);
  await page.waitForFunction(() => (window.playroomEvents ?? []).some((e) => e.type === 'scene' && e.layer === 'MenuSence'),
    null, { polling: 'raf', timeout: 60000 });
  return page.evaluate(() => performance.now());
}

const second = [], bytes = [], offline = [];
try {
  for (let run = 0; run < runs; ++run) {
    const context = await session.newContext();
    const first = await openDeployedGame(session, { context });
    await agreeToTerms(first.page);
    await waitForOfflineCopy(first.page);
    await first.page.close();

    let page = await throttled(context);
    // Only what the second visit sends counts: no connection of the first one stays open.
    await session.network.off();
    await session.network.on(deployDir);
    count(session.rawServer());
    sent = 0;
    second.push(await toMenu(page));
    await page.waitForTimeout(5000);  // the service worker's update check comes after the start
    await page.close();
    await session.network.off();  // closes the connections, which adds up what they sent
    bytes.push(sent);

    page = await throttled(context);
    offline.push(await toMenu(page));
    await waitForScene(page, 'MenuSence');
    await page.close();
    await session.network.on(deployDir);
    count(session.rawServer());
    await context.close();
    console.log(`run ${run + 1}: second visit ${second.at(-1).toFixed(0)} ms, ${(bytes.at(-1) / 1024).toFixed(1)} KB; ` +
      `offline start ${offline.at(-1).toFixed(0)} ms`);
  }
  console.log(`second visit to the menu: median ${median(second).toFixed(0)} ms, ${(median(bytes) / 1024).toFixed(1)} KB on the wire`);
  console.log(`offline start to the menu: median ${median(offline).toFixed(0)} ms (over ${runs} runs)`);
} finally {
  await session.close();
}
