// The service worker: keeps every file of one build in a cache of its own, so the game starts
// without a network after the first visit and can live on the home screen.
//
// The build script fills in the build hash and the file list. A new build is a new cache: it is
// filled while the old build keeps running, and takes over once no page of the old build is
// open (never in the middle of a child's game). Then the old caches are deleted.
'use strict';

const BUILD = '__BUILD_HASH__';
const CACHE = 'sumville-' + BUILD;
const FILES = __SITE_FILES__;

self.addEventListener('install', (event) => {
  // The game's files carry the build hash in their address, so an HTTP-cached copy (the one the
  // page has just loaded) is this build's; the others might be older and are asked for afresh.
  const request = (file) => new Request(file, { cache: file.includes('?v=') ? 'default' : 'reload' });
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map(request))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(
        names.filter((name) => name.startsWith('sumville-') && name !== CACHE).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page itself is found whatever query the home screen or a link added to its address.
  const lookup = request.mode === 'navigate'
    ? caches.match('index.html', { cacheName: CACHE })
    : caches.match(request, { cacheName: CACHE });
  event.respondWith(lookup.then((cached) => cached || fetch(request)));
});
