// The offline copy of the game. Each build has its own cache, filled whole before this
// worker takes over; the page and its files are then answered from it, with or without a
// network. A new build's worker is fetched by the browser in the background, fills its own
// cache and takes over for the next start; the page already running keeps the game it
// loaded. The previous build's cache goes once the new one is complete.
"use strict";
const BUILD = "@BUILD@";
const FILES = @FILES@;  // the page ("./") first, then every file it names
const PREFIX = "tamrix-";
const CACHE = PREFIX + BUILD;

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    try {
      // The page revalidated (it is no-cache); the named files are immutable, so the HTTP
      // cache of the visit that just loaded them answers without the network.
      await cache.addAll(FILES.map((f) => new Request(f, { cache: f === "./" ? "no-cache" : "default" })));
    } catch (e) {
      await caches.delete(CACHE);  // no half-filled cache is ever used
      throw e;
    }
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys())
      if (key.startsWith(PREFIX) && key !== CACHE) await caches.delete(key);
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope).pathname;
  if (request.mode === "navigate" && (url.pathname === scope || url.pathname === scope + "index.html")) {
    event.respondWith((async () => {
      const cache = await caches.open(CACHE);
      return (await cache.match("./")) || fetch(request);
    })());
    return;
  }
  event.respondWith((async () => (await caches.match(request, { ignoreVary: true })) || fetch(request))());
});

self.addEventListener("message", (event) => {
  if (event.data === "build") event.source.postMessage({ build: BUILD });
});
