// The deploy folder (web/deploy.mjs) in the browser, served as a static host would: a server
// a test stops (the network gone) and starts again on the same address, or points at another
// deploy; the offline copy the service worker keeps; a second deploy made from the build.
import { promises as fs } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { openBrowser, buildDir, deployDir } from './browser.mjs';
import { startServer } from '../../web/serve.mjs';
import { deploy } from '../../web/deploy.mjs';

// A browser and a server of the deploy folder. `network.off()` stops the server and takes the
// context offline; `network.on(root)` serves `root` (default the build's deploy) at the same
// address again.
export async function openDeployed() {
  const session = await openBrowser({ root: deployDir });
  const port = Number(new URL(session.server.origin).port);
  let server = session.server;
  const contexts = [];
  const newContext = async (options) => {
    const context = await session.newContext(options);
    contexts.push(context);
    context.once('close', () => contexts.splice(contexts.indexOf(context), 1));
    return context;
  };
  return {
    browser: session.browser,
    server: { origin: session.server.origin },
    context: session.context,
    newContext,
    setRoot: (root) => server.setRoot(root),
    rawServer: () => server?.server,  // node's http.Server of the one serving now
    network: {
      async off() {
        await server?.close();
        server = null;
        for (const c of [session.context, ...contexts]) await c.setOffline(true);
      },
      async on(root = deployDir) {
        server = await startServer(root, { port });
        for (const c of [session.context, ...contexts]) await c.setOffline(false);
      },
    },
    async close() {
      await session.browser.close();
      await server?.close();
    },
  };
}

// Opens the deployed page (index.html) in a new tab, recording its console lines and the path
// of every request it makes (served by the service worker or not).
export async function openDeployedGame(session, { context = session.context } = {}) {
  const page = await context.newPage();
  const lines = [], paths = [];
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (error) => lines.push(`pageerror: ${error.message}`));
  page.on('request', (request) => {
    const url = new URL(request.url());
    if (url.origin === session.server.origin) paths.push(url.pathname);
  });
  await page.goto(`${session.server.origin}/`);
  return { page, lines, paths };
}

// Waits until the service worker that installed the page's files controls the page.
export async function waitForOfflineCopy(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller?.state === 'activated', null,
    { timeout: 60000, polling: 100 });
}

// The version whose files the service worker last cached whole ("" before any).
export const newestCached = (page) => page.evaluate(async () =>
  (await (await caches.open('playroom-versions')).match('newest'))?.text() ?? '');

// Waits until the service worker has cached all of another version than `version`.
export async function waitForNewerCopy(page, version, timeout = 60000) {
  for (const end = Date.now() + timeout; Date.now() < end; await page.waitForTimeout(200)) {
    const newest = await newestCached(page);
    if (newest && newest !== version) return newest;
  }
  throw new Error(`no version but ${version} was cached`);
}

// The files of a deploy the page may ask for: the page, its service worker and what files.json maps.
export const servedPaths = (files) => new Set(['/', '/sw.js', ...Object.values(files).map((f) => `/${f}`)]);

// Another deploy of this build, as the next release would be: the program and its packages
// changed (bytes appended), the rest as built. Written under `into`; returns { version, files, dir }.
export async function deployAnother(into) {
  const inputs = path.join(into, 'build');
  const listed = (await fs.readFile(path.join(buildDir, 'deploy-files.txt'), 'utf8')).split('\n').filter(Boolean);
  const packages = (await fs.readdir(buildDir)).filter((n) => n.endsWith('.data'));
  for (const entry of ['playroom.html', 'deploy-files.txt', ...listed, ...packages]) {
    const from = path.join(buildDir, entry), to = path.join(inputs, entry);
    await fs.mkdir(path.dirname(to), { recursive: true });
    const tail = entry.endsWith('.js') ? '\n// the next release\n' : entry.endsWith('.data') ? '\n' : null;
    if (tail) await fs.writeFile(to, Buffer.concat([await fs.readFile(from), Buffer.from(tail)]));
    else await fs.symlink(from, to);
  }
  const dir = path.join(into, 'deploy');
  return { ...await deploy(inputs, dir, { compress: false }), dir };
}

export const tempDir = () => fs.mkdtemp(path.join(os.tmpdir(), 'playroom-deploy-'));
