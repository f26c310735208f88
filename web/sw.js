// The lesson without network: keeps the site's files at the first visit and serves them from there.
// The build writes the version and the file list. A new version's files are fetched from the server
// itself, past the browser's HTTP cache (which may hold the old ones as fresh for days when the
// server says nothing of caching), and the new version takes over the open pages once it is kept
// whole; the page decides when to show it. Only this site's own files are kept.
const VERSION = '@VERSION@';
const FILES = ['./', @FILES@];
// Caches belong to the whole host: the name holds the site's folder, so that two copies of the
// lesson in two folders of one server keep their own files.
const PREFIX = `meridante ${self.registration.scope} `;
const CACHE = PREFIX + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith(PREFIX) && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(event.request)));
});
