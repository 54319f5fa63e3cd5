// sw.js: the service worker that keeps the page's files, so that after one visit the game loads and plays offline.

const cacheName = 'brellwin';
const files = [
  './',
  'index.html',
  'style.css',
  'main.js',
  'form.js',
  'field.js',
  'surface.js',
  'menubar.js',
  'about_box.js',
  'error_box.js',
  'single_copy.js',
  'core.js',
  'brellwin.js',
  'brellwin.wasm',
  'help.html',
  'help.css',
  'manifest.webmanifest',
  'icon-32.png',
  'icon-192.png',
  'icon-512.png',
  'ok.png',
  'ok-2x.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(cacheName)
      .then((cache) => cache.addAll(files))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

// The network first, so that a new build is seen at once; the kept copy
// when the network is not there. What comes from the network is kept.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          event.waitUntil(caches.open(cacheName).then((cache) => cache.put(request, copy)));
        }
        return response;
      })
      .catch(async (error) => {
        const kept = await caches.match(request, { ignoreSearch: true });
        if (kept) return kept;
        throw error;
      }),
  );
});
