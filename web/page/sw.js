// sw.js: the service worker that keeps the page's files, so that after one visit the game loads from them without the network, and plays offline.

// siteFiles and siteCache: every file of this build of the site, listed when
// it was built, and the name of its cache, which changes with their contents.
importScripts('files.js');

self.addEventListener('install', (event) => {
  // Where the browser can, it answers from the kept copy itself, without
  // waking this worker for each file; what the copy lacks, it asks of the
  // network.
  if (event.addRoutes) {
    event.addRoutes({
      condition: { requestMethod: 'GET', urlPattern: new URLPattern(`${self.registration.scope}*`) },
      source: { cacheName: self.siteCache },
    });
  }
  event.waitUntil(
    (async () => {
      const cache = await caches.open(self.siteCache);
      // Each file from the server itself, not from the browser's own cache.
      await cache.addAll(self.siteFiles.map((file) => new Request(file, { cache: 'no-cache' })));
      await self.skipWaiting();
    })(),
  );
});

// The cache of this build replaces those of the builds before it.
self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys()) if (name !== self.siteCache) await caches.delete(name);
      await self.clients.claim();
    })(),
  );
});

// The kept copy first, so that a load never waits on the network. The
// browser looks at sw.js and files.js at each visit: when the site has
// changed, the new build's worker keeps its files and takes over, and the
// next load shows them.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    (async () => {
      const kept = await (await caches.open(self.siteCache)).match(request, { ignoreSearch: true });
      return kept ?? fetch(request);
    })(),
  );
});
