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
};

// Serves `root` on 127.0.0.1; resolves to {url, bytes(), close()}. bytes() counts what was sent.
export function serve(site) {
  const root = path.resolve(site);
  let sent = 0;
  const server = http.createServer((req, res) => {
    const rel = decodeURIComponent(new URL(req.url, "http://x").pathname);
    const file = path.join(root, rel.endsWith("/") ? rel + "index.html" : rel);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    const body = fs.readFileSync(file);
    sent += body.length;
    res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream",
                         "Content-Length": body.length, "Cache-Control": "no-store" });
    res.end(body);
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, bytes: () => sent,
                close: () => new Promise((r) => server.close(r)) });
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

// A phone-shaped headless browser with a fresh profile; touches on.
export async function launch(executablePath) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "hoopflick-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath, headless: true,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader",
           "--use-angle=swiftshader"],
    viewport: { width: 360, height: 740 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true,
    locale: "en-US",
  });
  const page = context.pages()[0] || (await context.newPage());
  const log = [];
  page.on("console", (m) => log.push(`[${m.type()}] ${m.text()}`));
  page.on("pageerror", (e) => log.push(`[pageerror] ${e.message}`));
  const close = async () => {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { context, page, log, close };
}

export async function state(page) {
  return page.evaluate(() => (window.Module && Module.calledRun && Module.ccall)
    ? JSON.parse(Module.ccall("hf_web_state", "string", [], [])) : null).catch(() => null);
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

// Reference pixels (origin bottom left) to page points, from the program's own letterbox.
export function toPage(st, [x, y]) {
  const [[x0, y0], [x1, y1]] = st.toPage;
  return { x: x0 + (x1 - x0) * x / 720, y: y0 + (y1 - y0) * y / 1280 };
}

// One finger on the canvas: down at the first point, one move per drawn frame along the rest (a
// touch screen reports at least once a frame), up. The touches are the browser's own TouchEvents,
// sent from inside the page's frame callbacks, so a slow headless frame rate cannot bunch moves
// into one frame or leave frames without one.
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
    await frame();
    send("touchstart", at[0]);
    for (const p of at.slice(1)) {
      await frame();
      send("touchmove", p);
    }
    await frame();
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
