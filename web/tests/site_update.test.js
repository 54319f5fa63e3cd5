// Once kept, the page loads from the service worker's copy without waiting on the server; a new build of the site still reaches the player, and its copy replaces the old one.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { appendFile, cp, mkdtemp, readdir, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { kept, openGame, pageTests, site, siteCache, test, windowShown } from '../testkit/game.js';
import { serve } from '../testkit/server.js';
import { isCompressedForm, precompress } from '../tools/precompress.mjs';

const tool = resolve(dirname(fileURLToPath(import.meta.url)), '../tools/site-files.mjs');

pageTests((env) => {
  test("with the site kept, a reload asks the server for nothing but the worker's two files, to learn of a new build", async () => {
    const game = await openGame(env, { paused: false });
    const { page } = game;
    await kept(page);
    const before = new Map(env.server.requests);
    await page.reload();
    await windowShown(page);
    // Every file the page asks for at its start has come once it has loaded.
    await page.waitForFunction(() => document.readyState === 'complete');
    const asked = [...env.server.requests].filter(([path, n]) => n > (before.get(path) ?? 0)).map(([path]) => path);
    assert.deepEqual(
      asked.filter((path) => !['/sw.js', '/files.js'].includes(path)),
      [],
    );
  });

  test(
    "with the site kept, the browser answers a reload from the kept copy itself, without the worker's script",
    { skip: env.cannot({ staticRoutes: true }) },
    async () => {
      // At the page's own address: one with a query is the worker's script's to answer.
      const game = await openGame(env, { entry: false });
      const { page } = game;
      await kept(page);
      await page.reload();
      await windowShown(page);
      // A cache lookup of the browser's own (the worker's static routes) is
      // timed; a file the worker's script answers has no such time.
      const files = await page.evaluate(() =>
        [performance.getEntriesByType('navigation')[0], ...performance.getEntriesByType('resource')].map((r) => [
          new URL(r.name).pathname,
          r.workerCacheLookupStart > 0,
        ]),
      );
      // The page itself, its script and its wasm at least.
      for (const path of ['/', '/page.js', '/brellwin.wasm'])
        assert.ok(
          files.some(([name]) => name === path),
          `${path} was not loaded`,
        );
      assert.deepEqual(
        files.filter(([, byBrowser]) => !byBrowser),
        [],
      );
    },
  );

  // Whether or not the server lets the browser keep its files a while: the
  // worker keeps the new build's files from the server, not the old ones the
  // browser still holds.
  for (const [what, cacheControl] of [
    ['checked with the server each time', 'no-cache'],
    ["an hour in the browser's cache", 'max-age=3600'],
  ]) {
    test(`a new build of the site is seen at the next visit but one, and its copy replaces the old (files ${what})`, async () => {
      const dir = await mkdtemp(join(tmpdir(), 'brellwin-site-'));
      await cp(site, dir, { recursive: true });
      const server = await serve(dir, { cacheControl });
      try {
        const game = await openGame(env, { paused: false, url: server.url });
        const { page } = game;
        await kept(page);
        const old = await siteCache(dir);
        assert.deepEqual(await page.evaluate(() => caches.keys()), [old]);

        // The site built again with one file changed, its list and its
        // compressed forms made as the build makes them.
        const build = () => page.evaluate(() => getComputedStyle(document.documentElement).getPropertyValue('--build').trim());
        assert.equal(await build(), '');
        await appendFile(join(dir, 'style.css'), '\nhtml { --build: 2; }\n');
        const files = (await readdir(dir)).filter((name) => name !== 'files.js' && !isCompressedForm(name)).map((name) => join(dir, name));
        execFileSync(process.execPath, [tool, join(dir, 'files.js'), ...files]);
        precompress(dir);
        const fresh = await siteCache(dir);
        assert.notEqual(fresh, old);

        // This visit still shows the old build; its worker learns of the new one,
        // which keeps the new files and lets the old copy go.
        await page.reload();
        await windowShown(page);
        assert.equal(await build(), '');
        // The browser looks for a new build a moment after a load.
        await page.waitForFunction((name) => caches.keys().then((keys) => keys.length === 1 && keys[0] === name), fresh, { what: 'the new copy alone kept' });
        // What the worker kept is the new build's file, from the server, not
        // the old one the browser may still hold.
        assert.match(await page.evaluate(async (name) => (await (await caches.open(name)).match('style.css')).text(), fresh), /--build: 2;/);
        await page.reload();
        await windowShown(page);
        assert.deepEqual(await page.evaluate(() => caches.keys()), [fresh]);
        // Where the server let the browser keep the file, a browser may go on
        // showing the sheet it holds in memory until the file is stale
        // (Firefox does): the server the game is played from says no-cache.
        if (cacheControl === 'no-cache') assert.equal(await build(), '2', "the page has the new build's style.css");
      } finally {
        await server.close();
        await rm(dir, { recursive: true, force: true });
      }
    });
  }
});
