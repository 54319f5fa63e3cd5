// After one visit the page loads and plays with the network off; it keeps nothing but the service worker's copy of its files.
import assert from 'node:assert/strict';
import { readdir } from 'node:fs/promises';
import { after, before, test } from 'node:test';
import { openGame, readField, site, siteCache, startBrowser, status, windowShown } from './lib/game.js';
import { squares } from './lib/pixels.js';

let env;
before(async () => {
  env = await startBrowser();
});
after(() => env?.close());

// The name of the cache this build of the site keeps its files in.
async function cacheOfSite() {
  const name = await siteCache();
  assert.match(name ?? '', /^brellwin-[0-9a-f]{16}$/);
  return name;
}

test('a reload offline plays from the kept files, without asking the server anything', async () => {
  const cacheName = await cacheOfSite();
  const game = await openGame(env, { paused: false });
  const { page, context } = game;
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  // Every file of the site is kept (the worker itself is the browser's to keep).
  const kept = await page.evaluate(async (name) => (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname.slice(1)), cacheName);
  for (const name of await readdir(site)) if (name !== 'sw.js') assert.ok(kept.includes(name), `${name} is not kept for offline use`);
  await context.setOffline(true);
  const asked = [...env.server.requests.values()].reduce((a, b) => a + b, 0);
  await page.reload();
  await windowShown(page);
  await page.waitForFunction(() => /T:120$/.test(document.getElementById('Score1').textContent));
  await page.waitForTimeout(200);
  assert.equal(squares(await readField(page)).length > 20, true);
  assert.match(await status(page), /^-?\d+\/-?\d+ T:1[12]\d$/);
  assert.equal([...env.server.requests.values()].reduce((a, b) => a + b, 0), asked, 'nothing reached the server');
  // No cookie, no storage but the cache.
  assert.deepEqual(await context.cookies(), []);
  const stored = await page.evaluate(async () => ({
    local: localStorage.length,
    session: sessionStorage.length,
    databases: (await indexedDB.databases()).length,
    caches: await caches.keys(),
  }));
  assert.deepEqual(stored, { local: 0, session: 0, databases: 0, caches: [cacheName] });
  assert.deepEqual(game.problems, []);
  await context.close();
});

test('offline, an address with a query plays from the kept files too', async () => {
  const { page, context } = await openGame(env, { paused: false });
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await context.setOffline(true);
  await page.goto(`${env.url}?from=home`);
  await windowShown(page);
  await page.waitForFunction(() => /T:120$/.test(document.getElementById('Score1').textContent));
  await context.close();
});
