// The page's service worker: the game plays with no network once it has been opened. The build
// (cmake/WebOffline.cmake) writes the version, a hash of every file of the page, and the list of
// files below. A new build is a new version: its worker fetches all of its files into a cache of
// its own (all or nothing), then takes over and deletes the caches before the previous one. A
// page is answered from one version only: its own files come from the cache that answered its
// address, so a page that was loading while the new version took over still gets the old files,
// never a mix.
const VERSION = "@PAGE_VERSION@";
const FILES = [@PAGE_FILES@];
const CACHE = "petcare-" + VERSION;
const PREFIX = "petcare-";

// Which cache answered each page (client id to cache name). Lost when the browser stops the
// worker; a page's files are all asked for in its first moments, while the worker is running.
const pageCaches = new Map();

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // "reload": past the browser's HTTP cache, which may still hold the previous build's files.
    await cache.addAll(FILES.map((f) => new Request(f, { cache: "reload" })));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    // The previous version stays until the next one, for a page still loading from it.
    const names = (await caches.keys()).filter((n) => n.startsWith(PREFIX) && n !== CACHE);
    const stamps = await Promise.all(names.map(async (n) => {
      const r = await (await caches.open(n)).match("sw-installed");
      return r ? Number(await r.text()) : 0;
    }));
    const newestOther = names[stamps.indexOf(Math.max(...stamps))];
    await Promise.all(names.filter((n) => n !== newestOther).map((n) => caches.delete(n)));
    await (await caches.open(CACHE)).put("sw-installed", new Response(String(Date.now())));
    await self.clients.claim();
  })());
});

// The page's own address with or without its query ("?seed=1") is index.html.
function pageFile(url) {
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const file = url.pathname.slice(scope.pathname.length) || "index.html";
  return FILES.includes(file) ? file : null;
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const file = pageFile(new URL(request.url));
  if (!file) return;  // not the page's: the network, as without a worker
  event.respondWith((async () => {
    let name = CACHE;
    if (request.mode === "navigate") {
      if (event.resultingClientId) pageCaches.set(event.resultingClientId, CACHE);
    } else if (pageCaches.has(event.clientId) && (await caches.has(pageCaches.get(event.clientId)))) {
      name = pageCaches.get(event.clientId);
    }
    const cached = await (await caches.open(name)).match(file);
    return cached || fetch(request);
  })());
});
