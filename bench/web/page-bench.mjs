// The web page's figures in headless Chromium (Debian's, software WebGL): the first load (page
// open to the first main-menu frame, fresh profile, from a local server) and the frame time on
// the court of the first challenge. Prints one line per figure.
//   node bench/web/page-bench.mjs SITE_DIR [RUNS]
import { serve, chromiumPath, launch, state, waitFor } from "../../tests/web/site.mjs";

const MAIN_MENU = 3, IN_GAME = 4;
const [site, runsText] = process.argv.slice(2);
const runs = Number(runsText || 3);
const browser = chromiumPath();
if (!browser) {
  console.log("page-bench: no chromium on PATH (scripts/install-deps installs it)");
  process.exit(1);
}
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const server = await serve(site);
const loads = [], bytes = [], frames = [], programMs = [], p95 = [];
for (let i = 0; i < runs; ++i) {
  const { page, close } = await launch(browser);
  const before = server.bytes();
  await page.goto(server.url);
  const st = await waitFor(page, "the main menu", (s) => s.scene === MAIN_MENU, 120);
  loads.push(st.firstFrameMs[MAIN_MENU]);  // page time: milliseconds since the page was opened
  bytes.push(server.bytes() - before);
  await close();

  // The court: a challenge straight from the address, the balls at rest, five seconds of frames.
  const court = await launch(browser);
  await court.page.goto(server.url + "?challenge=1&seed=7");
  await waitFor(court.page, "stage play", (s) => s.scene === IN_GAME, 120);
  await court.page.waitForTimeout(5000);
  const gaps = await court.page.evaluate(() => new Promise((resolve) => {
    const out = [];
    let last = performance.now();
    const end = last + 5000;
    const tick = (now) => {
      out.push(now - last);
      last = now;
      if (now < end) requestAnimationFrame(tick); else resolve(out);
    };
    requestAnimationFrame(tick);
  }));
  const s = await state(court.page);
  frames.push(gaps.reduce((a, b) => a + b, 0) / gaps.length);
  p95.push([...gaps].sort((a, b) => a - b)[Math.floor(gaps.length * 0.95)]);
  programMs.push(s.frameMs);
  await court.close();
}
await server.close();
console.log(`page-bench: first load to the main menu: ${median(loads).toFixed(0)} ms (median of ${runs}; ` +
            `${(median(bytes) / 1e6).toFixed(1)} MB fetched)`);
console.log(`page-bench: court frame interval: ${median(frames).toFixed(1)} ms mean, ${median(p95).toFixed(1)} ms 95th ` +
            `percentile; program time ${median(programMs).toFixed(2)} ms a frame`);
