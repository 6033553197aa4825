// The page's service worker: each deploy's files in a cache of their own, and the game served
// from the newest complete one, so it plays with the network off and never mixes two deploys.
// web/deploy.mjs puts `deploy` ({ version, files }) in front of this.
const cacheName = `playroom-${deploy.version}`;
// Holds "newest": the version whose cache was last filled whole. A start takes its page from
// there, while the worker of an older version may still be the active one.
const versionsName = 'playroom-versions';
const pagePath = new URL('./', self.registration.scope).pathname;

const revalidated = (name) => name === './' || name.endsWith('.html');

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    await caches.delete(cacheName);  // what an install that failed left
    const cache = await caches.open(cacheName);
    try {
      await Promise.all(deploy.files.map(async (name) => {
        // Hashed files may come from the HTTP cache; the pages are asked for again.
        let response = await fetch(name, { cache: revalidated(name) ? 'no-cache' : 'default' });
        if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
        // A page the host reached by a redirect cannot answer a navigation as it is.
        if (response.redirected) {
          response = new Response(await response.blob(), { status: response.status, headers: response.headers });
        }
        if (name === './' && !(await response.clone().text()).includes(`"${deploy.version}"`)) {
          throw new Error('the page is of another deploy');  // the host was updated meanwhile
        }
        await cache.put(name, response);
      }));
      await (await caches.open(versionsName)).put('newest', new Response(deploy.version));
    } catch (error) {
      await caches.delete(cacheName);
      throw error;
    }
  })());
});

// Older deploys' caches go once this one takes over, which is when no page of the one before
// is open any more (a page runs on the version it started with).
self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('playroom-') && name !== cacheName && name !== versionsName) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

async function newestCaches() {
  const newest = await (await caches.open(versionsName)).match('newest');
  const names = [...new Set([newest && `playroom-${await newest.text()}`, cacheName])];
  const found = [];
  for (const name of names) if (name && await caches.has(name)) found.push(await caches.open(name));
  return found;
}

async function respond(request) {
  if (request.mode === 'navigate') {
    const url = new URL(request.url);
    const isPage = url.pathname === pagePath || url.pathname === `${pagePath}index.html`;
    for (const cache of await newestCaches()) {
      const hit = await cache.match(isPage ? './' : request, { ignoreSearch: true, ignoreVary: true });
      if (hit) return hit;
    }
    return fetch(request);
  }
  // Every other file has its content's hash in its name: any deploy's copy is the same.
  return (await caches.match(request, { ignoreVary: true })) ?? fetch(request);
}

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || !request.url.startsWith(self.registration.scope)) return;
  event.respondWith(respond(request));
});
