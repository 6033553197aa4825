// Cold page loads on a throttled profile, as Lighthouse's mobile preset has it (150 ms round
// trip, 1.6 Mbit/s down, 750 kbit/s up, the CPU four times slower), in a fresh browser
// context each time, through CDP. Shared by the page benchmarks under bench/web.
export const mobile = { latency: 150, down: 1.6e6 / 8, up: 750e3 / 8, cpu: 4 };

// Before the page's own script: every `scene` event the page logs (window.playroomEvents) is
// stamped with performance.now() in window.benchScenes, and `benchMark(layer)` tells the
// harness at once, so the bytes received by then can be counted.
function stampScenes() {
  window.benchScenes = {};
  let events;
  const stamp = (e) => {
    if (e && e.type === 'scene' && !(e.layer in window.benchScenes)) {
      window.benchScenes[e.layer] = performance.now();
      window.benchMark?.(e.layer);
    }
  };
  Object.defineProperty(window, 'playroomEvents', {
    configurable: true,
    get: () => events,
    set: (list) => {
      events = list;
      const push = list.push.bind(list);
      list.push = (...items) => { items.forEach(stamp); return push(...items); };
    },
  });
}

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
export { median };

// One cold load of `url` in `locale`: milliseconds from navigation start to the first
// contentful paint, to the first scene the game logs (its loading scene) and to `until` (a
// scene layer), and the bytes on the wire (headers and bodies as received) by then.
export async function coldLoad(browser, url, { locale = 'en-US', until = 'MenuSence', profile = mobile, timeout = 300000 } = {}) {
  // No service worker: a first visit's worker caches the rest of the deploy after the start.
  const context = await browser.newContext({ viewport: { width: 800, height: 480 }, locale, serviceWorkers: 'block' });
  try {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    if (profile) {
      await cdp.send('Network.emulateNetworkConditions', {
        offline: false, latency: profile.latency, downloadThroughput: profile.down, uploadThroughput: profile.up,
      });
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: profile.cpu });
    }
    const received = new Map();  // requestId -> bytes so far
    const finished = new Map();
    const urls = new Map();
    cdp.on('Network.requestWillBeSent', (e) => urls.set(e.requestId, e.request.url));
    cdp.on('Network.dataReceived', (e) => received.set(e.requestId, (received.get(e.requestId) ?? 0) + e.encodedDataLength));
    cdp.on('Network.loadingFinished', (e) => finished.set(e.requestId, e.encodedDataLength));
    const onWire = () => {
      let total = 0;
      const byUrl = {};
      for (const id of new Set([...received.keys(), ...finished.keys()])) {
        const n = finished.get(id) ?? received.get(id) ?? 0;
        total += n;
        const name = new URL(urls.get(id) ?? 'x:/?').pathname.split('/').pop();
        byUrl[name] = (byUrl[name] ?? 0) + n;
      }
      return { total, byUrl };
    };
    let bytesAtUntil = null;
    const reached = new Promise((resolve) => {
      page.exposeFunction('benchMark', (layer) => {
        if (layer === until && !bytesAtUntil) {
          bytesAtUntil = onWire();
          resolve();
        }
      });
    });
    await page.addInitScript(stampScenes);
    await page.goto(url, { waitUntil: 'commit' });
    await Promise.race([reached, page.waitForTimeout(timeout)]);
    if (!bytesAtUntil) throw new Error(`${url}: no ${until} within ${timeout} ms`);
    const marks = await page.evaluate(() => ({
      fcp: performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? null,
      scenes: window.benchScenes,
    }));
    const first = Object.values(marks.scenes).sort((a, b) => a - b)[0];
    return { fcp: marks.fcp, firstScene: first, until: marks.scenes[until], bytes: bytesAtUntil.total, byUrl: bytesAtUntil.byUrl, page, context };
  } catch (error) {
    await context.close();
    throw error;
  }
}
