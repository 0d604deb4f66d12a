// The browser test of the web page: headless Chromium opens the built site (title and icon), the
// intro reaches the main menu, the CJK font fetched after the start is noticed, the first touch
// starts the sound, a touch flick on a resting ball scores in the first challenge, and a reload
// keeps the coins; WebGL reports no errors; turned sideways, the page asks to turn the phone
// upright. Screenshots of the menu and of the court go to the output folder.
//   node tests/web/page-test.mjs SITE_DIR OUT_DIR
import fs from "node:fs";
import path from "node:path";
import { serve, chromiumPath, launch, state, dump, waitFor, swipe, tap, centre, audioState } from "./site.mjs";

const MAIN_MENU = 3, IN_GAME = 4;
const [site, out] = process.argv.slice(2);
fs.mkdirSync(out, { recursive: true });

const browser = chromiumPath();
if (!browser) {
  console.log("page-test: SKIP: no chromium on PATH (scripts/install-deps installs it)");
  process.exit(0);
}

const server = await serve(site);
const { page, log, close } = await launch(browser);
let failed = null;
const step = (t) => console.log(`page-test: ${t}`);
try {
  await page.goto(server.url);
  // The tab shows the game's name and its icon (served as SVG).
  const head = await page.evaluate(async () => {
    const link = document.querySelector("link[rel=icon]");
    const res = link ? await fetch(link.href) : null;
    return { title: document.title, icon: res && res.ok ? res.headers.get("Content-Type") : null };
  });
  if (head.title !== "Hoopflick" || head.icon !== "image/svg+xml")
    throw new Error(`page title ${JSON.stringify(head.title)}, icon ${head.icon}`);
  let st = await waitFor(page, "the main menu", (s) => s.scene === MAIN_MENU, 120);
  step(`main menu after ${Math.round(st.firstFrameMs[MAIN_MENU])} ms`);
  await page.waitForTimeout(1500);
  // An English browser fetches the CJK font after the start: the program notices it arrive.
  const arrived = "web: the CJK font arrived";
  for (let i = 0; i < 60 && !log.some((l) => l.includes(arrived)); ++i) await page.waitForTimeout(500);
  if (!log.some((l) => l.includes(arrived))) throw new Error("the program never noticed the late CJK font");
  step("the late CJK font arrived and the texts were told");
  const firstCoins = (await state(page)).state.iCoin;

  // A phone turned sideways is asked to turn back; upright the game shows alone.
  const turnShown = () => page.evaluate(() => getComputedStyle(document.getElementById("turn")).display !== "none");
  const upright = page.viewportSize();
  await page.setViewportSize({ width: upright.height, height: upright.width });
  const sideways = await turnShown();
  await page.setViewportSize(upright);
  const uprightToo = await turnShown();
  if (!sideways || uprightToo) throw new Error(`the turn-upright hint shown sideways: ${sideways}, upright: ${uprightToo}`);
  step("sideways the page asks to turn the phone upright");

  // Browsers hold sound back until the user touches the page (headless Chromium may not: the
  // check is that the sound runs after the first touch).
  const soundBefore = await audioState(page);

  // The first visit's daily reward popup: collect it (a saved change of the coins).
  let d = await dump(page);
  const ok = centre(d, "OkBt");
  if (!ok) throw new Error("no daily reward popup on the first visit");
  await tap(page, st, ok);
  await page.waitForTimeout(800);
  d = await dump(page);
  const soundAfter = await audioState(page);
  if (soundAfter !== "running") throw new Error(`the first touch did not start the sound (${soundBefore} -> ${soundAfter})`);
  if (!log.some((l) => l.includes("page: sound on after the first touch")))
    throw new Error("the page did not log that the sound started");
  step(`the first touch started the sound (${soundBefore} -> ${soundAfter})`);
  await page.screenshot({ path: path.join(out, "menu.png") });

  const stage1 = centre(d, "Stage1");
  if (!stage1) throw new Error("no Stage1 button on the main menu");
  await tap(page, st, stage1);
  await page.waitForTimeout(800);
  const start = centre(await dump(page), "StartBt");
  if (!start) throw new Error("no StartBt in the stage popup");
  await tap(page, st, start);
  st = await waitFor(page, "stage play", (s) => s.scene === IN_GAME, 30);
  const playFrom = st.frame;
  // The gate opens a few seconds into the stage; then the balls roll to rest behind the rail.
  await page.waitForTimeout(5000);

  // A resting ball: on screen and still for half a second (the gate has opened); the one
  // nearest the middle, below the rim.
  const ballAt = async () => {
    const balls = (await dump(page)).objects.filter((o) => o.tag === "Ball" && o.screen).map((o) => o.screen);
    balls.sort((a, b) => Math.abs(a[0] - 360) - Math.abs(b[0] - 360));
    return balls.length ? balls[0] : null;
  };
  let ball = null;
  const end = Date.now() + 30000;
  while (Date.now() < end) {
    const a = await ballAt();
    await page.waitForTimeout(500);
    const b = await ballAt();
    if (a && b && Math.hypot(a[0] - b[0], a[1] - b[1]) < 0.5) { ball = b; break; }
  }
  if (!ball) throw new Error("no resting ball in stage play");
  st = await state(page);
  step(`resting ball at (${ball.map(Math.round)}) after ${st.frame - playFrom} frames`);
  await page.screenshot({ path: path.join(out, "court.png") });

  // The flick of a person: six quick moves up past mid-screen toward the still rim.
  const goals = st.state.iGoalCount || 0;
  const points = [ball];
  for (let i = 1; i <= 6; ++i) {
    const t = i / 6;
    points.push([ball[0] + (360 - ball[0]) * t, ball[1] + (680 - ball[1]) * t]);
  }
  await swipe(page, st, points);
  await page.waitForTimeout(600);
  await page.screenshot({ path: path.join(out, "court-flick.png") });
  st = await waitFor(page, "the basket", (s) => (s.state.iGoalCount || 0) > goals, 15);
  step(`scored: ${st.state.iGoalCount} basket(s), ${st.frameMs.toFixed(2)} ms program time a frame`);

  // Everything saved has reached the browser's store; a reload reads it back.
  await page.waitForFunction(() => Module.hfStoreIdle() && Module.hfStoreWrites > 0, null, { timeout: 10000 });
  const coins = st.state.iCoin;
  await page.reload();
  st = await waitFor(page, "the main menu after the reload", (s) => s.scene === MAIN_MENU, 120);
  if (coins === firstCoins) throw new Error(`the coins never changed from ${firstCoins}: nothing to keep`);
  if (st.state.iCoin !== coins) throw new Error(`coins ${coins} before the reload, ${st.state.iCoin} after`);
  step(`the reload kept the coins (${firstCoins} on the first visit, ${coins} saved and read back)`);

  // The drawing went without errors from WebGL (a failed call is logged by the browser).
  const glErrors = log.filter((l) => /WebGL: INVALID|GL_INVALID/.test(l));
  if (glErrors.length) throw new Error(`WebGL reported errors: ${glErrors[0]}`);
  step("no WebGL errors");
} catch (e) {
  failed = e;
  await page.screenshot({ path: path.join(out, "failure.png") }).catch(() => {});
} finally {
  fs.writeFileSync(path.join(out, "console.log"), log.join("\n") + "\n");
  await close();
  await server.close();
}
if (failed) {
  console.log(`page-test: FAIL: ${failed.message} (page log: ${path.join(out, "console.log")})`);
  process.exit(1);
}
console.log(`page-test: PASS (screenshots in ${out})`);
