// The page's service worker: keeps what the page starts from (the list below, written by
// tools/finish_web_site.py for each build) and every pack fetched later, so a second visit starts
// from this copy and plays the courts it has seen with the network off. A new build has a new
// version: it is kept beside the old one until it is complete, then the old one goes, after the
// packs that did not change (the same name: the name holds the content's hash) are carried over.
const VERSION = "__HF_VERSION__";
const START = ["__HF_START_FILES__"];
const CACHE = "hoopflick-" + VERSION;
const PACKS = /\/packs\/[^/]+\.data$/;

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Packs of the older versions that this one has too.
    for (const name of await caches.keys()) {
      if (name === CACHE || !name.startsWith("hoopflick-")) continue;
      const old = await caches.open(name);
      for (const req of await old.keys())
        if (PACKS.test(new URL(req.url).pathname)) await cache.put(req, await old.match(req));
    }
    // The packs' names change with their content: the browser's HTTP copy is good. The other
    // files keep their names: checked with the server.
    await cache.addAll(START.map((f) => new Request(f, { cache: PACKS.test("/" + f) ? "default" : "no-cache" })));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name !== CACHE && name.startsWith("hoopflick-")) await caches.delete(name);
    await self.clients.claim();
  })());
});

// The page (its address with or without options) and the files of this version come from the
// cache; packs fetched for the first time are kept; anything else (another page beside this one)
// goes to the network.
self.addEventListener("fetch", (event) => {
  const req = event.request;
  const url = new URL(req.url);
  if (req.method !== "GET" || url.origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const scope = new URL(self.registration.scope).pathname;
    const page = req.mode === "navigate" && (url.pathname === scope || url.pathname === scope + "index.html");
    const hit = await cache.match(page ? "index.html" : req, { ignoreSearch: page });
    if (hit) return hit;
    const res = await fetch(req);
    if (res.ok && PACKS.test(url.pathname)) await cache.put(req, res.clone());
    return res;
  })());
});
