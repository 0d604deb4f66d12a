// The page's helpers for the browser test and the benchmark: a static file server for the built
// site on 127.0.0.1 (a free port), Debian's Chromium through playwright-core, the program's hooks
// (hf_web_state, hf_web_dump) and touches given in the game's 720x1280 reference pixels.
import http from "node:http";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { execFileSync } from "node:child_process";
import { chromium } from "playwright-core";

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".svg": "image/svg+xml", ".png": "image/png",
  ".json": "application/json", ".webmanifest": "application/manifest+json",
};

// Serves `root` on 127.0.0.1 as a static host would: a file's gzip copy (<file>.gz) to a browser
// that takes gzip, the packs (their names hold their content's hash) as cacheable for good, every
// other file revalidated by its ETag. Resolves to {url, bytes(), requests(), delay(), close()}:
// bytes() counts the body bytes sent; requests() lists {path, bytes, gzip, status, arrived, at} in the order answered
// (arrived: when the request came in; at: when it was answered);
// delay(regexp, ms) holds the answers to matching paths back (a slow network for one file).
// `extra` serves more files by address path ({"/floor.html": "/abs/file"}).
export function serve(site, extra = {}) {
  const root = path.resolve(site);
  let sent = 0;
  const log = [];
  const delays = [];
  const server = http.createServer((req, res) => {
    const arrived = Date.now();
    const rel = decodeURIComponent(new URL(req.url, "http://x").pathname);
    const file = extra[rel] || path.join(root, rel.endsWith("/") ? rel + "index.html" : rel);
    if ((!extra[rel] && !file.startsWith(root + path.sep)) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      log.push({ path: rel, bytes: 0, gzip: false, status: 404, arrived, at: Date.now() });
      res.writeHead(404).end();
      return;
    }
    const gz = /\bgzip\b/.test(req.headers["accept-encoding"] || "") && fs.existsSync(file + ".gz");
    const stat = fs.statSync(file);
    const etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${gz ? "-gz" : ""}"`;
    const headers = { "Content-Type": types[path.extname(file)] || "application/octet-stream", "ETag": etag,
                      "Vary": "Accept-Encoding",
                      "Cache-Control": rel.startsWith("/packs/") ? "public, max-age=31536000, immutable" : "no-cache" };
    const answer = () => {
      if (req.headers["if-none-match"] === etag) {
        log.push({ path: rel, bytes: 0, gzip: gz, status: 304, arrived, at: Date.now() });
        res.writeHead(304, headers).end();
        return;
      }
      const body = fs.readFileSync(gz ? file + ".gz" : file);
      if (gz) headers["Content-Encoding"] = "gzip";
      headers["Content-Length"] = body.length;
      sent += body.length;
      log.push({ path: rel, bytes: body.length, gzip: gz, status: 200, arrived, at: Date.now() });
      res.writeHead(200, headers);
      res.end(body);
    };
    const wait = delays.find((d) => d.pattern.test(rel));
    if (wait) setTimeout(answer, wait.ms); else answer();
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, bytes: () => sent, requests: () => log.slice(),
                delay: (pattern, ms) => delays.push({ pattern, ms }),
                close: () => new Promise((r) => { server.closeAllConnections && server.closeAllConnections(); server.close(r); }) });
    });
  });
}

export function chromiumPath() {
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  return "";
}

const chromiumArgs = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                      "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader",
                      "--use-angle=swiftshader"];

// A phone-shaped headless browser with a fresh profile; touches on. `phone`: CSS size and scale.
// With `browserSession` the browser is started apart from its context (a fresh one, kept in
// memory) and the result has a CDP session on the browser itself (process CPU times).
export async function launch(executablePath, phone = { width: 360, height: 740, scale: 2 }, { browserSession = false } = {}) {
  const options = {
    viewport: { width: phone.width, height: phone.height }, deviceScaleFactor: phone.scale, hasTouch: true, isMobile: true,
    locale: "en-US",
  };
  let profile = null, context, browser = null, browserCdp = null;
  if (browserSession) {
    browser = await chromium.launch({ executablePath, headless: true, args: chromiumArgs });
    context = await browser.newContext(options);
    browserCdp = await browser.newBrowserCDPSession();
  } else {
    profile = fs.mkdtempSync(path.join(os.tmpdir(), "hoopflick-chromium-"));
    context = await chromium.launchPersistentContext(profile, { executablePath, headless: true, args: chromiumArgs, ...options });
  }
  const page = context.pages()[0] || (await context.newPage());
  const log = [];
  page.on("console", (m) => log.push(`[${m.type()}] ${m.text()}`));
  page.on("pageerror", (e) => log.push(`[pageerror] ${e.message}`));
  const close = async () => {
    await context.close();
    if (browser) await browser.close();
    if (profile) fs.rmSync(profile, { recursive: true, force: true });
  };
  return { context, page, log, close, browserCdp };
}

// The program's state (WebPage::state), with where its canvas lies on the page.
export async function state(page) {
  return page.evaluate(() => {
    if (!(window.Module && Module.calledRun && Module.ccall)) return null;
    const s = JSON.parse(Module.ccall("hf_web_state", "string", [], []));
    const r = document.getElementById("canvas").getBoundingClientRect();
    s.canvasAt = [r.left, r.top];
    return s;
  }).catch(() => null);
}

export async function dump(page) {
  return page.evaluate(() => JSON.parse(Module.ccall("hf_web_dump", "string", [], [])));
}

// Polls `test(state)` until it holds; throws with `what` after `seconds`.
export async function waitFor(page, what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < end) {
    last = await state(page);
    if (last && test(last)) return last;
    await page.waitForTimeout(100);
  }
  throw new Error(`timed out after ${seconds} s waiting for ${what} (last state: scene ${last && last.scene}, frame ${last && last.frame})`);
}

// Reference pixels (origin bottom left) to page points, from the program's own letterbox (in
// canvas points) and the canvas's place on the page.
export function toPage(st, [x, y]) {
  const [[x0, y0], [x1, y1]] = st.toPage;
  const [cx, cy] = st.canvasAt || [0, 0];
  return { x: cx + x0 + (x1 - x0) * x / 720, y: cy + y0 + (y1 - y0) * y / 1280 };
}

// One finger on the canvas: down at the first point, then along the rest at a move each 16 ms of
// wall time, up. The touches are the browser's own TouchEvents. The game measures the finger in
// reference units per 1/60 s of time, so the flick is the same at any frame rate the loaded
// headless browser reaches.
export async function swipe(page, st, points) {
  const at = points.map((p) => toPage(st, p));
  await page.evaluate(async (at) => {
    const canvas = document.getElementById("canvas");
    const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
    const send = (type, p) => {
      const touch = new Touch({ identifier: 1, target: canvas, clientX: p.x, clientY: p.y, pageX: p.x, pageY: p.y,
                                screenX: p.x, screenY: p.y, radiusX: 4, radiusY: 4, force: 1 });
      const live = type === "touchend" ? [] : [touch];
      canvas.dispatchEvent(new TouchEvent(type, { bubbles: true, cancelable: true, touches: live,
                                                  targetTouches: live, changedTouches: [touch] }));
    };
    // The press is seen by a frame first; then the finger moves at a person's pace in wall time,
    // whatever the page's frame rate (on a loaded machine a move per frame is a slower finger).
    const pause = () => new Promise((r) => setTimeout(r, 16));
    await frame();
    send("touchstart", at[0]);
    await frame();
    for (const p of at.slice(1)) {
      send("touchmove", p);
      await pause();
    }
    send("touchend", at[at.length - 1]);
  }, at);
}

// A tap through Chromium's own input pipeline (a trusted touch: it counts as the user's gesture
// that lets the page start its sound).
export async function tap(page, st, point) {
  const q = toPage(st, point);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: q.x, y: q.y, id: 1 }] });
  await page.waitForTimeout(60);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}

// The state of the program's sound in the page ("running" once unlocked), or "none".
export async function audioState(page) {
  return page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"));
}

// The centre of the named active UI object, or null.
export function centre(sceneDump, name) {
  const o = sceneDump.objects.find((o) => o.name === name && o.rect);
  return o ? [o.rect[0], o.rect[1]] : null;
}

// What the page fetched up to `until` (ms since the epoch): compressed bytes, files, the largest,
// and any text file the server had to send without compression.
export function startWeight(requests, until) {
  const got = requests.filter((r) => r.status === 200 && r.at <= until);
  const largest = got.reduce((a, r) => (r.bytes > a.bytes ? r : a), { path: "-", bytes: 0 });
  const uncompressed = got.filter((r) => !r.gzip && !/\.png$/.test(r.path)).map((r) => r.path);
  return { bytes: got.reduce((a, r) => a + r.bytes, 0), files: got.length, largest, uncompressed };
}

// True when a request for a path matching `pattern` was answered.
export function found(requests, pattern) {
  return requests.some((r) => r.status === 200 && pattern.test(r.path));
}

// The page hidden or shown as a phone does when the app goes to the background. Headless Chromium
// keeps every tab "visible" (a tab brought to the front only stops the others' drawing), so the
// document's visibility is set here and its visibilitychange event sent, as a browser would.
export async function setHidden(page, hidden) {
  await page.evaluate((hidden) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => hidden });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (hidden ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}
