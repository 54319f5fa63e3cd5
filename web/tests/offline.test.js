// After one visit the page loads and plays with the network gone; it keeps nothing but the service worker's copy of its files.
import assert from 'node:assert/strict';
import { readdir } from 'node:fs/promises';
import { kept, openGame, pageTests, pollUntil, readField, site, siteCache, status, test, windowShown } from '../testkit/game.js';
import { squares } from '../testkit/pixels.js';
import { isCompressedForm } from '../tools/precompress.mjs';

// The name of the cache this build of the site keeps its files in.
async function cacheOfSite() {
  const name = await siteCache();
  assert.match(name ?? '', /^brellwin-[0-9a-f]{16}$/);
  return name;
}

// What was asked of the server since a count was taken.
function askedSince(server, before) {
  return [...server.requests].filter(([path, n]) => n > (before.get(path) ?? 0)).map(([path]) => path);
}

pageTests((env) => {
  test('a reload with the network gone plays from the kept files; only the worker asks after a new build', async () => {
    const cacheName = await cacheOfSite();
    const game = await openGame(env, { paused: false });
    const { page } = game;
    await kept(page);
    // Every file of the site is kept (the worker itself is the browser's to
    // keep, the compressed forms are the server's).
    const inCache = await page.evaluate(async (name) => (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname.slice(1)), cacheName);
    for (const name of await readdir(site))
      if (name !== 'sw.js' && !isCompressedForm(name)) assert.ok(inCache.includes(name), `${name} is not kept for offline use`);
    const problems = await game.problems();
    env.server.offline = true;
    try {
      const before = new Map(env.server.requests);
      await page.reload();
      await windowShown(page);
      await page.waitForFunction(() => /T:120$/.test(document.getElementById('Score1').textContent));
      // The clock runs: the flock is drawn with the first tick.
      await pollUntil(async () => squares(await readField(page)).length > 20, { what: 'the flock drawn' });
      assert.match(await status(page), /^-?\d+\/-?\d+ T:1[12]\d$/);
      assert.deepEqual(
        askedSince(env.server, before).filter((path) => !['/sw.js', '/files.js'].includes(path)),
        [],
        'only the worker asked the server',
      );
      // No cookie, no storage but the cache.
      const stored = await page.evaluate(async () => ({
        cookies: document.cookie,
        local: localStorage.length,
        session: sessionStorage.length,
        databases: (await indexedDB.databases()).length,
        caches: await caches.keys(),
      }));
      assert.deepEqual(stored, { cookies: '', local: 0, session: 0, databases: 0, caches: [cacheName] });
    } finally {
      env.server.offline = false;
    }
    assert.deepEqual(problems, []);
  });

  test('with the network gone, an address with a query plays from the kept files too', async () => {
    const game = await openGame(env, { paused: false });
    const { page } = game;
    await kept(page);
    env.server.offline = true;
    try {
      await page.goto(`${env.url}?from=home`);
      await windowShown(page);
      await page.waitForFunction(() => /T:120$/.test(document.getElementById('Score1').textContent));
    } finally {
      env.server.offline = false;
    }
  });
});
