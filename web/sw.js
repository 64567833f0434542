// The service worker: keeps every file of one build in a cache of its own, so the game starts
// without a network after the first visit and can live on the home screen.
//
// The build script fills in the build hash and the file list. A new build is a new cache: it is
// filled while the old build keeps running, and takes over once no page of the old build is
// open (never in the middle of a child's game). Then the old caches are deleted.
//
// Files under lang/ (a language's catalogue, its letters) are not in the list: each is fetched
// when a language is chosen, and kept in the build's cache from then on. A new build fetches
// afresh every lang/ file the old build kept before it takes over, so a child who plays in
// Polish still plays in Polish offline after an update.
'use strict';

const BUILD = '__BUILD_HASH__';
const CACHE = 'sumville-' + BUILD;
const FILES = __SITE_FILES__;
const ON_DEMAND = '/lang/';

const onDemand = (url) => new URL(url, self.location.href).pathname.includes(ON_DEMAND);

// A lang/ file has the same address in every build, so the HTTP cache is asked to check it.
const fetchFresh = (url) => fetch(new Request(url, { cache: 'no-cache' }));

async function keepOnDemand(cache, url) {
  const response = await fetchFresh(url);
  if (response.ok) return cache.put(url, response);
  // A language this build no longer ships is let go; anything else keeps the old build on.
  if (response.status !== 404) throw new Error(url + ': ' + response.status);
}

async function carryOnDemandFiles(cache) {
  const names = (await caches.keys()).filter((name) => name.startsWith('sumville-') && name !== CACHE);
  const urls = new Set();
  for (const name of names) {
    for (const request of await (await caches.open(name)).keys()) {
      if (onDemand(request.url)) urls.add(request.url);
    }
  }
  await Promise.all([...urls].map((url) => keepOnDemand(cache, url)));
}

self.addEventListener('install', (event) => {
  // The game's files carry the build hash in their address, so an HTTP-cached copy (the one the
  // page has just loaded) is this build's; the others might be older and are asked for afresh.
  const request = (file) => new Request(file, { cache: file.includes('?v=') ? 'default' : 'reload' });
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map(request)).then(() => carryOnDemandFiles(cache))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(
        names.filter((name) => name.startsWith('sumville-') && name !== CACHE).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

// The page hands over the lang/ files it fetched before this worker was in charge (the first
// visit), so that they too are kept.
self.addEventListener('message', (event) => {
  const urls = event.data && Array.isArray(event.data.keep) ? event.data.keep.filter(onDemand) : [];
  if (urls.length === 0) return;
  event.waitUntil(caches.open(CACHE).then(async (cache) => {
    for (const url of urls) {
      if (!(await cache.match(url))) await keepOnDemand(cache, url).catch(() => {});
    }
  }));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page itself is found whatever query the home screen or a link added to its address.
  if (request.mode === 'navigate') {
    event.respondWith(caches.match('index.html', { cacheName: CACHE }).then((cached) => cached || fetch(request)));
    return;
  }
  if (onDemand(request.url)) {
    event.respondWith(caches.open(CACHE).then(async (cache) => {
      const cached = await cache.match(request);
      if (cached) return cached;
      const response = await fetchFresh(request.url);
      if (response.ok) await cache.put(request.url, response.clone());
      return response;
    }));
    return;
  }
  event.respondWith(caches.match(request, { cacheName: CACHE }).then((cached) => cached || fetch(request)));
});
