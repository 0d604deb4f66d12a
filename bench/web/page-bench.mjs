// The web page's figures in headless Chromium (Debian's, software WebGL) as a phone (390x844 CSS
// pixels, touch), from a local server that sends the gzip copies, each figure the median and the
// range of its runs:
//  - the start: compressed bytes before the first main-menu frame, the largest file, and the time
//    from opening the page to that frame (fresh profile each run);
//  - the court frame: challenge 1 with the balls at rest, beside the floor page (floor.html: one
//    full-screen textured blended quad on the same canvas), run after run in the same browser, at
//    scale 3 and 2: the frame interval and the browser's CPU time a frame (every process of the
//    browser: the page, its compositor and the software GPU), and their ratios to the floor's;
//    the same court at scale 3 drawn at full device resolution (#maxratio=3), as the page drew it
//    before its canvas was held to scale 2;
//  - the program's own time a frame on the court, with Chromium's CPU throttled 4x.
// Leaves out: a real phone's GPU (software WebGL here), the network's latency and speed (loopback).
//   node bench/web/page-bench.mjs SITE_DIR [RUNS]
import path from "node:path";
import { fileURLToPath } from "node:url";
import { serve, chromiumPath, launch, state, waitFor, startWeight } from "../../tests/web/site.mjs";

const MAIN_MENU = 3, IN_GAME = 4;
const WINDOW_MS = 4000;
const [site, runsText] = process.argv.slice(2);
const runs = Math.max(1, Number(runsText || 3));
const browser = chromiumPath();
if (!browser) {
  console.log("page-bench: no chromium on PATH (scripts/install-deps installs it)");
  process.exit(1);
}
const here = path.dirname(fileURLToPath(import.meta.url));
const server = await serve(site, { "/floor.html": path.join(here, "floor.html") });

const sorted = (xs) => [...xs].sort((a, b) => a - b);
const median = (xs) => { const s = sorted(xs); return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2; };
const range = (xs, f = 1, d = 1) => `${(median(xs) * f).toFixed(d)} (${(Math.min(...xs) * f).toFixed(d)}-${(Math.max(...xs) * f).toFixed(d)})`;
const phone = (scale) => ({ width: 390, height: 844, scale });

// CPU seconds used by every process of the browser so far.
async function browserCpu(cdp) {
  const { processInfo } = await cdp.send("SystemInfo.getProcessInfo");
  return processInfo.reduce((a, p) => a + p.cpuTime, 0);
}

// Frames of the open page over a window: the median interval (ms) and the CPU per frame (ms).
async function measureFrames(page, cdp) {
  const cpu0 = await browserCpu(cdp);
  const gaps = await page.evaluate((ms) => new Promise((resolve) => {
    const out = [];
    let last = null;
    const end = performance.now() + ms;
    const tick = (now) => {
      if (last !== null) out.push(now - last);
      last = now;
      if (now < end) requestAnimationFrame(tick); else resolve(out);
    };
    requestAnimationFrame(tick);
  }), WINDOW_MS);
  const cpu1 = await browserCpu(cdp);
  return { interval: median(gaps), cpu: (cpu1 - cpu0) * 1000 / Math.max(1, gaps.length) };
}

// --- The start ---
const loads = [], bytes = [], largest = [];
for (let i = 0; i < runs; ++i) {
  const { page, close } = await launch(browser, phone(3));
  const from = Date.now();
  await page.goto(server.url);
  const st = await waitFor(page, "the main menu", (s) => s.scene === MAIN_MENU, 120);
  const w = startWeight(server.requests().filter((r) => r.at >= from), Date.now());
  loads.push(st.firstFrameMs[MAIN_MENU]);
  bytes.push(w.bytes);
  largest.push(w.largest.bytes);
  await close();
}
console.log(`page-bench: start: ${range(bytes, 1e-6, 2)} MB compressed before the first menu frame, the largest file ` +
            `${range(largest, 1e-6, 2)} MB; first menu frame ${range(loads, 1, 0)} ms after opening (median (range) of ${runs})`);

// --- The court beside the floor, in one browser per scale ---
async function courtAndFloor(scale, hash) {
  const { context, page, close, browserCdp } = await launch(browser, phone(scale), { browserSession: true });
  const court = [], floor = [];
  await page.goto(server.url + "?challenge=1&seed=7" + hash);
  await waitFor(page, "stage play", (s) => s.scene === IN_GAME, 120);
  await page.waitForTimeout(6000);  // the gate opens, the balls come to rest
  const canvas = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
  const floorPage = await context.newPage();
  await floorPage.goto(server.url + "floor.html" + hash);
  await floorPage.bringToFront();
  await floorPage.waitForFunction(() => window.floorFrames > 30, null, { timeout: 60000 });
  // One page draws at a time (headless Chromium draws every tab): the game's frame loop is held
  // while the floor draws, and the floor's while the game does.
  const game = (on) => page.evaluate((on) => {
    if (on) { Module.ccall("hf_web_resumed", null, [], []); Module.resumeMainLoop(); } else Module.pauseMainLoop();
  }, on);
  const floorOn = (on) => floorPage.evaluate((on) => window.hfFloor(on), on);
  for (let i = 0; i < runs; ++i) {
    await floorOn(false);
    await page.bringToFront();
    await game(true);
    await page.waitForTimeout(300);
    court.push(await measureFrames(page, browserCdp));
    await game(false);
    await floorPage.bringToFront();
    await floorOn(true);
    await page.waitForTimeout(300);
    floor.push(await measureFrames(floorPage, browserCdp));
  }
  await floorOn(false);
  await game(true);
  await page.bringToFront();
  const program = (await state(page)).frameMs;
  await close();
  return { court, floor, canvas, program };
}

function report(label, r) {
  const ci = r.court.map((c) => c.interval), fi = r.floor.map((f) => f.interval);
  const cc = r.court.map((c) => c.cpu), fc = r.floor.map((f) => f.cpu);
  const ri = r.court.map((c, i) => c.interval / r.floor[i].interval), rc = r.court.map((c, i) => c.cpu / r.floor[i].cpu);
  console.log(`page-bench: ${label}, canvas ${r.canvas[0]}x${r.canvas[1]}: court frame ${range(ci)} ms, floor ${range(fi)} ms, ` +
              `ratio ${range(ri, 1, 2)}; CPU a frame: court ${range(cc)} ms, floor ${range(fc)} ms, ratio ${range(rc, 1, 2)}; ` +
              `program ${r.program.toFixed(2)} ms a frame`);
}

report("scale 3", await courtAndFloor(3, ""));
report("scale 2", await courtAndFloor(2, ""));
report("scale 3 drawn at full resolution (#maxratio=3)", await courtAndFloor(3, "#maxratio=3"));

// --- The program's own time, CPU throttled 4x ---
{
  const { context, page, close } = await launch(browser, phone(3));
  await page.goto(server.url + "?challenge=1&seed=7");
  await waitFor(page, "stage play", (s) => s.scene === IN_GAME, 120);
  await page.waitForTimeout(6000);
  const cdp = await context.newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  const ms = [];
  for (let i = 0; i < runs; ++i) {
    await page.waitForTimeout(2500);  // the program's mean covers the last second
    ms.push((await state(page)).frameMs);
  }
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  console.log(`page-bench: program time a court frame with the CPU throttled 4x: ${range(ms, 1, 2)} ms`);
  await close();
}
await server.close();
