// sw.js: the service worker that keeps the page's files, so that after one visit the game loads from them without the network, and plays offline.

// siteFiles and siteCache: every file of this build of the site, listed when
// it was built, and the name of its cache, which changes with their contents.
importScripts('files.js');

// Everything under the worker's scope with no query, the scope's own
// characters taken as they stand.
function underScope() {
  const scope = new URL(self.registration.scope);
  const literal = (text) => text.replace(/[\\*+?(){}:]/g, '\\$&');
  return new URLPattern({
    protocol: scope.protocol.slice(0, -1),
    hostname: scope.hostname,
    port: scope.port,
    pathname: `${literal(scope.pathname)}*`,
    search: '',
  });
}

// Where the browser can, it answers from the kept copy itself, without
// waking this worker for each file; what the copy lacks, it asks of the
// network. The browser's lookup takes the address as it stands, so an
// address with a query is left to the fetch handler below, which finds the
// file without it, as it does everything where there is no such lookup.
async function routeToCache(event) {
  if (!event.addRoutes) return;
  try {
    await event.addRoutes({ condition: { requestMethod: 'GET', urlPattern: underScope() }, source: { cacheName: self.siteCache } });
  } catch (e) {
    console.error(`Brellwin: the kept files are answered by the worker: ${e.message}`);
  }
}

self.addEventListener('install', (event) => {
  const routed = routeToCache(event);
  event.waitUntil(
    (async () => {
      await routed;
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
