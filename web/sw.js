// The page's service worker: keeps one build's files, so the game starts
// with the network gone. web/stamp.py writes in the build and its files.
//
// - Installed, it puts every file of its build into a cache named after that
//   build, and takes over at once; the caches of other builds are deleted
//   when it does, so a cache never holds two builds' files.
// - The page itself is asked of the network first (a new build shows on the
//   next visit) and comes from the cache when the network is gone or slow.
// - The page asks for its files under its build's version (NAME?v=BUILD):
//   this build's come from its cache; another build's are not this worker's
//   and go to the network as they are, kept nowhere by it.
const BUILD = '%STOWAWAY_BUILD%';
const FILES = [/* FILES */];
const CACHE = 'stowaway-' + BUILD;
const PAGE = 'stowaway.html';
const PAGE_WAIT_MS = 4000;  // a network slower than this for the page counts as gone

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('stowaway-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

async function page(request) {
  const cached = () => caches.open(CACHE).then((c) => c.match(PAGE));
  try {
    const fresh = await Promise.race([
      fetch(request),
      new Promise((_, reject) => setTimeout(() => reject(new Error('slow')), PAGE_WAIT_MS)),
    ]);
    if (fresh.ok) return fresh;
    return (await cached()) || fresh;
  } catch (e) {
    const kept = await cached();
    if (kept) return kept;
    throw e;
  }
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  if (request.mode === 'navigate') {
    event.respondWith(page(request));
    return;
  }
  event.respondWith((async () => {
    const kept = await (await caches.open(CACHE)).match(request);
    return kept || fetch(request);
  })());
});
