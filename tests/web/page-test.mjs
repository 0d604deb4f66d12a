// The browser test of the web page, on a phone-sized headless Chromium (390x844 CSS pixels at
// scale 3, touch) from a local server that sends gzip copies as a static host does:
//  - the start: what arrives before the first main-menu frame (compressed bytes, the largest
//    file) is measured, printed and held to its goals; the page names its manifest and icons;
//  - the menu: the daily reward by touch starts the sound; sideways the page asks to be turned;
//  - a court fetched by scene: court 1's pack comes slowly, the loading indicator shows meanwhile;
//  - the background: a hidden page stops its frames and the game clock, shown again it opens
//    the challenge's pause popup;
//  - a full challenge level played by touch flicks at the rim, to the level's success;
//  - offline: a reload with the network off starts from the service worker's copy, keeps the
//    coins and plays challenge 1 again;
//  - WebGL reports no errors.
// Screenshots (loading.png, pause.png, level-done.png, ...) and the page's log go to OUT_DIR.
//   node tests/web/page-test.mjs SITE_DIR OUT_DIR
import fs from "node:fs";
import path from "node:path";
import { serve, chromiumPath, launch, state, dump, waitFor, swipe, tap, centre, audioState, setHidden,
         startWeight, found } from "./site.mjs";

const MAIN_MENU = 3, IN_GAME = 4;
// The start's goals: at most 5 MB compressed before the first menu frame, no file over 2 MB.
const START_GOAL_BYTES = 5e6, FILE_GOAL_BYTES = 2e6;
const [site, out] = process.argv.slice(2);
fs.mkdirSync(out, { recursive: true });

const browser = chromiumPath();
if (!browser) {
  console.log("page-test: SKIP: no chromium on PATH (scripts/install-deps installs it)");
  process.exit(0);
}

const server = await serve(site);
const phone = { width: 390, height: 844, scale: 3 };
const { context, page, log, close } = await launch(browser, phone);
let failed = null;
const step = (t) => console.log(`page-test: ${t}`);
const shot = (name) => page.screenshot({ path: path.join(out, name) });

// A resting ball on the court: on screen and still for a moment; the one nearest the middle.
async function restingBall() {
  const balls = async () => (await dump(page)).objects.filter((o) => o.tag === "Ball" && o.screen);
  const a = await balls();
  await page.waitForTimeout(250);
  const b = await balls();
  const still = b.filter((o) => {
    const before = a.find((x) => x.name === o.name);
    return before && Math.hypot(before.screen[0] - o.screen[0], before.screen[1] - o.screen[1]) < 0.5 &&
           o.screen[1] < 400;
  });
  still.sort((p, q) => Math.abs(p.screen[0] - 360) - Math.abs(q.screen[0] - 360));
  return still.length ? still[0].screen : null;
}

// A person's flick at the rim: up past mid-screen, crossing it where a ball thrown straight
// ahead meets the rim (its x now plus its motion over the flight), in six quick moves.
const HOLD_DEPTH = 14, TAN_HALF_FOV = Math.tan(Math.PI / 6), ASPECT = 720 / 1280, FLIGHT_SECONDS = 0.9;
async function flickAtRim(st, ball) {
  const rimX = async () => {
    const rim = (await dump(page)).objects.find((o) => o.components.includes("RimScript"));
    return { x: rim ? rim.world[0] : 0, t: Date.now() };
  };
  const r0 = await rimX();
  await page.waitForTimeout(120);
  const r1 = await rimX();
  const speed = (r1.x - r0.x) / Math.max(1, r1.t - r0.t) * 1000;
  const aim = r1.x + speed * FLIGHT_SECONDS;
  const crossX = 360 + aim / (TAN_HALF_FOV * ASPECT * HOLD_DEPTH) * 360;
  const endY = 700;
  const endX = ball[0] + (crossX - ball[0]) * (endY - ball[1]) / (640 - ball[1]);
  const points = [ball];
  for (let i = 1; i <= 6; ++i) points.push([ball[0] + (endX - ball[0]) * i / 6, ball[1] + (endY - ball[1]) * i / 6]);
  await swipe(page, st, points);
}

try {
  // --- The start ---
  await page.goto(server.url);
  let st = await waitFor(page, "the main menu", (s) => s.scene === MAIN_MENU, 120);
  const menuAt = Date.now();
  const start = startWeight(server.requests(), menuAt);
  step(`main menu after ${Math.round(st.firstFrameMs[MAIN_MENU])} ms; start: ${(start.bytes / 1e6).toFixed(2)} MB ` +
       `compressed in ${start.files} files, the largest ${start.largest.path} ${(start.largest.bytes / 1e6).toFixed(2)} MB`);
  if (start.bytes > START_GOAL_BYTES) throw new Error(`the start weighs ${start.bytes} bytes, more than ${START_GOAL_BYTES}`);
  if (start.largest.bytes > FILE_GOAL_BYTES) throw new Error(`${start.largest.path} weighs ${start.largest.bytes} bytes`);
  if (start.uncompressed.length) throw new Error(`sent without compression: ${start.uncompressed.join(", ")}`);
  const later = server.requests().filter((r) => r.at <= menuAt && /\/packs\/(court|play|versus|services|font-)/.test(r.path));
  if (later.length) throw new Error(`fetched before the menu though no scene needs it yet: ${later.map((r) => r.path)}`);

  // The tab's name and icon; the installable app's manifest.
  const head = await page.evaluate(async () => {
    const icon = document.querySelector("link[rel=icon]");
    const res = icon ? await fetch(icon.href) : null;
    const m = await (await fetch(document.querySelector("link[rel=manifest]").href)).json();
    return { title: document.title, icon: res && res.ok ? res.headers.get("Content-Type") : null, manifest: m };
  });
  if (head.title !== "Hoopflick" || head.icon !== "image/svg+xml")
    throw new Error(`page title ${JSON.stringify(head.title)}, icon ${head.icon}`);
  const m = head.manifest;
  if (m.name !== "Hoopflick" || m.display !== "standalone" || m.orientation !== "portrait" ||
      !m.icons.some((i) => i.sizes === "512x512"))
    throw new Error(`manifest: ${JSON.stringify(m)}`);
  step("the page names its manifest: standalone, portrait, icons up to 512 px");
  // The canvas draws at twice its CSS size at most, and only the 9:16 game screen.
  const canvas = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    return { w: c.width, h: c.height, cssW: c.clientWidth, cssH: c.clientHeight };
  });
  if (canvas.w > canvas.cssW * 2 + 1 || Math.abs(canvas.cssW / canvas.cssH - 9 / 16) > 0.01)
    throw new Error(`canvas ${canvas.w}x${canvas.h} for ${canvas.cssW}x${canvas.cssH} CSS pixels`);
  step(`canvas ${canvas.w}x${canvas.h} device pixels for ${canvas.cssW}x${canvas.cssH} CSS pixels at scale ${phone.scale}`);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
  step("the service worker controls the page");
  const firstCoins = (await state(page)).state.iCoin;

  // --- The menu ---
  const turnShown = () => page.evaluate(() => getComputedStyle(document.getElementById("turn")).display !== "none");
  const upright = page.viewportSize();
  await page.setViewportSize({ width: upright.height, height: upright.width });
  const sideways = await turnShown();
  await page.setViewportSize(upright);
  const uprightToo = await turnShown();
  if (!sideways || uprightToo) throw new Error(`the turn-upright hint shown sideways: ${sideways}, upright: ${uprightToo}`);
  step("sideways the page asks to turn the phone upright");

  const soundBefore = await audioState(page);
  st = await state(page);
  let d = await dump(page);
  const ok = centre(d, "OkBt");
  if (!ok) throw new Error("no daily reward popup on the first visit");
  await tap(page, st, ok);
  await page.waitForTimeout(800);
  const soundAfter = await audioState(page);
  if (soundAfter !== "running") throw new Error(`the first touch did not start the sound (${soundBefore} -> ${soundAfter})`);
  step(`the first touch started the sound (${soundBefore} -> ${soundAfter})`);
  await shot("menu.png");

  // --- A court by scene, slowly: the loading indicator ---
  server.delay(/\/packs\/court1-/, 4000);
  d = await dump(page);
  await tap(page, st, centre(d, "Stage1"));
  await page.waitForTimeout(500);
  const startBt = centre(await dump(page), "StartBt");
  if (!startBt) throw new Error("no StartBt in the stage popup");
  await tap(page, st, startBt);
  await page.waitForFunction(() => JSON.parse(Module.ccall("hf_web_dump", "string", [], []))
    .objects.some((o) => o.name === "SceneLoading"), null, { timeout: 10000 });
  await page.waitForTimeout(400);
  await shot("loading.png");
  step("the court's pack is on its way: the loading indicator shows over the menu");
  st = await waitFor(page, "stage play", (s) => s.scene === IN_GAME, 60);
  if (!found(server.requests(), /\/packs\/court1-/)) throw new Error("court 1's pack never came from the server");
  step("court 1's pack arrived and stage play opened");

  // --- The background ---
  await waitFor(page, "the clock running", (s) => s.state.fLeftTime < 39.5, 30);
  const before = (await state(page)).state.fLeftTime;
  const other = await context.newPage();
  await other.goto("about:blank");
  await other.bringToFront();
  await setHidden(page, true);
  const frameHidden = (await page.evaluate(() => Module.hfPaused())) ? (await state(page)).frame : -1;
  if (frameHidden < 0) throw new Error("the hidden page did not hold its frames");
  await page.waitForTimeout(3000);
  const whileHidden = await state(page);
  if (whileHidden.frame !== frameHidden) throw new Error(`${whileHidden.frame - frameHidden} frames drawn while hidden`);
  const soundHidden = await audioState(page);
  if (soundHidden !== "suspended") throw new Error(`the sound went on while hidden (${soundHidden})`);
  await page.bringToFront();
  await setHidden(page, false);
  await other.close();
  await page.waitForFunction(() => JSON.parse(Module.ccall("hf_web_dump", "string", [], []))
    .objects.some((o) => o.name === "PausePanel"), null, { timeout: 10000 });
  const after = (await state(page)).state.fLeftTime;
  if (before - after > 0.5) throw new Error(`the clock ran on while hidden: ${before} -> ${after}`);
  await page.waitForTimeout(300);
  await shot("pause.png");
  step(`hidden for 3 s: no frame drawn, the sound suspended, the clock held (${before.toFixed(2)} -> ` +
       `${after.toFixed(2)}); shown again, the pause popup opened with the sound ${await audioState(page)}`);
  st = await state(page);
  await tap(page, st, centre(await dump(page), "ResumeButton"));
  await waitFor(page, "play resumed", (s) => s.state.fLeftTime < after - 0.2, 20);

  // --- A full level by touch ---
  let throws = 0;
  const levelEnd = Date.now() + 120000;
  let outcome = null;
  while (!outcome && Date.now() < levelEnd) {
    d = await dump(page);
    if (d.objects.some((o) => o.name === "SuccessResult")) outcome = "success";
    else if (d.objects.some((o) => o.name === "FailResult")) outcome = "fail";
    if (outcome) break;
    const ball = await restingBall();
    if (!ball) continue;
    st = await state(page);
    await flickAtRim(st, ball);
    ++throws;
    await page.waitForTimeout(300);
  }
  await page.waitForTimeout(1200);
  await shot("level-done.png");
  st = await state(page);
  if (outcome !== "success")
    throw new Error(`level 1 ended ${outcome || "never"} after ${throws} flicks (${st.state.iGoalCount} baskets)`);
  step(`level 1 played by touch to its success: ${throws} flicks, ${st.state.iGoalCount} baskets, ` +
       `${st.frameMs.toFixed(2)} ms program time a frame`);
  await tap(page, st, centre(await dump(page), "ExitButton"));
  st = await waitFor(page, "the main menu after the level", (s) => s.scene === MAIN_MENU, 60);

  // --- Offline: a second visit from the service worker's copy ---
  await page.waitForFunction(() => Module.hfStoreIdle() && Module.hfStoreWrites > 0, null, { timeout: 10000 });
  const coins = st.state.iCoin;
  if (coins === firstCoins) throw new Error(`the coins never changed from ${firstCoins}: nothing to keep`);
  // Requests still in flight when the network goes are answered later; only those that arrive
  // after it count as the offline page reaching the server. The browser's own update check of
  // the service worker's script (/sw.js) is not held by Playwright's offline emulation, and on a
  // phone without network it simply fails, so it does not count.
  const offlineAt = Date.now();
  await context.setOffline(true);
  await page.reload();
  st = await waitFor(page, "the main menu offline", (s) => s.scene === MAIN_MENU, 120);
  if (st.state.iCoin !== coins) throw new Error(`coins ${coins} before the reload, ${st.state.iCoin} after`);
  await page.waitForTimeout(1500);
  d = await dump(page);
  for (const close of ["OkBt", "CloseBt"]) if (centre(d, close)) await tap(page, st, centre(d, close));
  await tap(page, st, centre(await dump(page), "Stage1"));
  await page.waitForTimeout(500);
  await tap(page, st, centre(await dump(page), "StartBt"));
  st = await waitFor(page, "stage play offline", (s) => s.scene === IN_GAME, 60);
  const goals = st.state.iGoalCount || 0;
  const flickEnd = Date.now() + 40000;
  while (Date.now() < flickEnd && ((await state(page)).state.iGoalCount || 0) <= goals) {
    const ball = await restingBall();
    if (!ball) continue;
    await flickAtRim(await state(page), ball);
    await page.waitForTimeout(1500);
  }
  st = await state(page);
  if ((st.state.iGoalCount || 0) <= goals) throw new Error("no basket offline");
  await shot("offline-court.png");
  const reached = server.requests().filter((r) => r.arrived > offlineAt && r.path !== "/sw.js");
  if (reached.length)
    throw new Error(`the offline page still reached the server: ${reached.map((r) => `${r.path} ${r.status}`).join(", ")}`);
  step(`offline, the reload reached the menu with the coins kept (${firstCoins} -> ${coins}) and challenge 1 scored`);
  await context.setOffline(false);

  const glErrors = log.filter((l) => /WebGL: INVALID|GL_INVALID/.test(l));
  if (glErrors.length) throw new Error(`WebGL reported errors: ${glErrors[0]}`);
  step("no WebGL errors");
} catch (e) {
  failed = e;
  await page.screenshot({ path: path.join(out, "failure.png") }).catch(() => {});
} finally {
  fs.writeFileSync(path.join(out, "console.log"), log.join("\n") + "\n");
  fs.writeFileSync(path.join(out, "requests.json"), JSON.stringify(server.requests(), null, 1) + "\n");
  await close();
  await server.close();
}
if (failed) {
  console.log(`page-test: FAIL: ${failed.message} (page log: ${path.join(out, "console.log")})`);
  process.exit(1);
}
console.log(`page-test: PASS (screenshots in ${out})`);
