// The deployed page is an installable app in the browser's language: chromium finds nothing
// missing, the manifest names it in English or Chinese and starts it full screen and
// landscape, and the icons it and the page name are served as the pictures they say.
// (A profile of its own: chromium installs nothing from a private window.)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { promises as fs } from 'node:fs';
import { chromium } from 'playwright-core';
import { launchOptions, deployDir } from './browser.mjs';
import { startServer } from '../../web/serve.mjs';
import { openDeployedGame, waitForOfflineCopy, tempDir } from './deployed.mjs';
import { waitForScene } from './game.mjs';

let server;
before(async () => { server = await startServer(deployDir); });
after(async () => { await server.close(); });

// The size of a picture the page fetches, decoded by the browser.
const pictureSize = (page, url) => page.evaluate(async (u) => {
  const bitmap = await createImageBitmap(await (await fetch(u)).blob());
  return `${bitmap.width}x${bitmap.height}`;
}, url);

for (const { locale, name } of [{ locale: 'en-US', name: 'Playroom' }, { locale: 'zh-CN', name: '游戏室' }]) {
  test(`installable, named in the browser's language (${locale})`, async () => {
    const profile = await tempDir();
    const context = await chromium.launchPersistentContext(profile, {
      ...launchOptions(), locale, viewport: { width: 800, height: 480 },
    });
    try {
      const { page } = await openDeployedGame({ context, server }, { context });
      await waitForScene(page, 'MenuSence', { timeout: 60000 });
      await waitForOfflineCopy(page);
      const cdp = await context.newCDPSession(page);
      assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);

      const { url, errors, data } = await cdp.send('Page.getAppManifest');
      assert.deepEqual(errors, []);
      const manifest = JSON.parse(data);
      assert.equal(manifest.name, name);
      assert.equal(manifest.display, 'fullscreen');
      assert.equal(manifest.orientation, 'landscape');
      assert.equal(new URL(manifest.start_url, url).href, `${server.origin}/`);
      for (const icon of manifest.icons) {
        assert.equal(await pictureSize(page, new URL(icon.src, url).href), icon.sizes, icon.src);
      }
      // The favicon (its largest picture), the PNG icon and the touch icon the page links.
      const linked = await page.evaluate(() => [...document.querySelectorAll('link[rel~="icon"], link[rel="apple-touch-icon"]')]
        .map((l) => l.href));
      assert.deepEqual(await Promise.all(linked.map((href) => pictureSize(page, href))), ['48x48', '192x192', '180x180'],
        linked.join(' '));
    } finally {
      await context.close();
      await fs.rm(profile, { recursive: true, force: true });
    }
  });
}
