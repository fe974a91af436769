// Plays the web build in headless Chromium, served with its portal on one origin by scripts/serve-web,
// and writes what the game printed, the screenshots and the figures into the output folder for the
// test to check (each visit's lines start "== NAME"):
// - on a desktop-sized page: play.cfg from a cold start (its bytes on the wire counted), a reload
//   (reload.cfg), F12 handed over as a download, twice with the storage refusing every write
//   (refused.cfg, refused-reload.cfg), then a run won in the open test room (replay.cfg), whose replay
//   the desktop build verifies;
// - two tabs on one store (second-tab.cfg in the second);
// - a sign-in and a sync against the page's own portal (portal-sign-in.cfg);
// - a VR visit by gaze alone, the head turned by the mouse;
// - on a phone (390x844 at 3 pixels to the CSS pixel, touch): the canvas's drawing size and the menu.
// - on a phone, a normal and a deaf run by touch alone: the stick, the look pad, the run control, the
//   on-screen pause and Resume, each effect read from the game's state.
//   node drive.mjs SOURCE_DIR WEB_BUILD_DIR OUT_DIR DRIVER_DIR PORTAL_EXE
import { mkdir, readFile, rm, writeFile } from "node:fs/promises";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { servePage, launchBrowser, kPhone, kDesktop, Printed, openPage, waitForExit, waitForLine, readGameFile,
         countWireBytes, Fingers } from "./harness.mjs";

const [sourceDir, webDir, outDir, driverDir, portal] = process.argv.slice(2);
const testDir = fileURLToPath(new URL(".", import.meta.url));
const printed = new Printed();
await rm(outDir, { recursive: true, force: true });
await mkdir(outDir, { recursive: true });
const served = await servePage({ sourceDir, webDir, testDir, portal });
const browser = await launchBrowser(driverDir);

// The game's state as the console's `state` gives it (the last such line printed after asking).
async function state(page) {
  const from = Date.now();
  await page.evaluate(() => window.murkhalls.console("state"));
  while (Date.now() < from + 20000) {
    const index = printed.lines.findLastIndex((line, i) => printed.times[i] >= from && line.includes('"timeScale":') && line.includes('"objects":'));
    if (index >= 0) return JSON.parse(printed.lines[index].slice(printed.lines[index].indexOf("{")));
    await new Promise((next) => setTimeout(next, 50));
  }
  throw new Error("the game printed no state");
}

async function until(page, test, what, timeout = 30000) {
  const end = Date.now() + timeout;
  for (;;) {
    const now = await state(page);
    if (test(now)) return now;
    if (Date.now() > end) throw new Error(`not within ${timeout} ms: ${what}`);
    await new Promise((next) => setTimeout(next, 250));
  }
}

async function saveGameFile(page, file, name) {
  const bytes = await readGameFile(page, file);
  if (bytes) await writeFile(join(outDir, name), bytes);
}

// The page's picture as the game draws it, into the output folder.
async function screenshot(page, name) {
  const from = Date.now();
  await page.evaluate((file) => { window.murkhalls.console("run 1"); window.murkhalls.console(`screenshot /data/${file}`); }, name);
  await waitForLine(printed, `screenshot saved to /data/${name}`, from, 30000);
  await saveGameFile(page, `/data/${name}`, name);
}

// A finger put down at `at` (the game's pixels) and lifted a moment later.
async function tap(page, fingers, at, id = 9) {
  await fingers.put(id, at);
  await new Promise((next) => setTimeout(next, 100));
  await fingers.lift(id);
}

async function play(page, script, query = "seed=1") {
  printed.add(`== ${script}`);
  const loaded = Date.now();
  const code = await openPage(page, served.base, `${query}&exec=tests/${script}`);
  const begin = printed.since(loaded, "bench: 120 frames of the maze begin");
  const end = printed.since(loaded, "bench: 120 frames of the maze end");
  printed.add(`== ${script} exit ${code} after ${Date.now() - loaded} ms; first frame ${printed.since(loaded, "first frame shown")} ms after the page was asked for`);
  if (begin !== null && end !== null) printed.add(`== maze frame ${((end - begin) / 120).toFixed(2)} ms`);
  return code;
}

// Opens the page to play by hand (no script) and waits for its first frame.
async function openToPlay(page, query = "seed=1") {
  const from = Date.now();
  await openPage(page, served.base, query, { wait: false });
  await waitForLine(printed, "first frame shown", from);
}

async function desktopVisits() {
  const context = await browser.newContext(kDesktop);
  const page = await context.newPage();
  printed.watch(page);
  const wire = await countWireBytes(page);
  let failed = (await play(page, "play.cfg")) !== 0;
  printed.add(`== cold load: ${wire.bytes} bytes on the wire in ${wire.answers} answers`);
  for (const name of ["menu", "maze", "end"]) await saveGameFile(page, `/data/${name}.png`, `${name}.png`);
  failed = (await play(page, "reload.cfg")) !== 0 || failed;

  printed.add("== F12");
  await openToPlay(page);
  const downloading = page.waitForEvent("download", { timeout: 20000 });
  await page.click("#canvas", { position: { x: 5, y: 5 } });
  await page.keyboard.press("F12");
  const download = await downloading;
  await download.saveAs(join(outDir, "f12.png"));
  printed.add(`== F12 downloaded ${download.suggestedFilename()}`);

  // From here on the browser refuses every write to the page's storage, as a full or switched-off one does.
  await page.addInitScript(() => {
    Storage.prototype.setItem = () => { throw new DOMException("the storage is full", "QuotaExceededError"); };
  });
  failed = (await play(page, "refused.cfg")) !== 0 || failed;
  failed = (await play(page, "refused-reload.cfg")) !== 0 || failed;
  // A run won in the open test room; its replay goes to the output folder for the desktop build to verify.
  failed = (await play(page, "replay.cfg", "seed=1&level=main=open_room")) !== 0 || failed;
  const replay = await page.evaluate(() => {
    const name = FS.readdir("/data/replays").find((file) => file.startsWith("run-"));
    return name ? Array.from(FS.readFile(`/data/replays/${name}`)) : null;
  });
  if (replay) await writeFile(join(outDir, "web-run.mrpl"), Buffer.from(replay));
  await context.close();
  return failed;
}

// The click that starts play locks the pointer, though the run asks for the lock in a frame after it;
// the browser letting go of the lock pauses the run, as a lost focus does.
async function pointerLock() {
  printed.add("== pointer lock");
  const context = await browser.newContext(kDesktop);
  const page = await context.newPage();
  printed.watch(page);
  await openToPlay(page, "seed=1&cmd=prefs set BrightnessChecked 1 int&cmd=prefs set Intro 1 int&cmd=prefs set Difficulty 1 int");
  await page.mouse.click(640, 700);
  await page.evaluate(() => window.murkhalls.console("scene Main"));
  await until(page, (now) => now.scene === "Main" && now.cursor.locked, "the run locking the cursor");
  await page.waitForFunction(() => document.pointerLockElement === Module.canvas, null, { timeout: 5000 })
    .then(() => printed.add("== pointer lock: locked by the starting click"))
    .catch(() => printed.add("== pointer lock: not locked"));
  const from = Date.now();
  await page.evaluate(() => document.exitPointerLock());
  await until(page, (now) => JSON.stringify(now.objects).includes('"paused":true'), "the run paused by the lost lock", 10000)
    .then(() => printed.add("== pointer lock: the lost lock paused the run"))
    .catch(() => printed.add("== pointer lock: the lost lock left the run going"));
  // A press in the page gives the focus back: resumed, the run goes on.
  await page.mouse.click(640, 700);
  await page.evaluate(() => { window.murkhalls.console("click resumeButton"); window.murkhalls.console("run 1"); });
  await new Promise((next) => setTimeout(next, 1500));
  const resumed = await state(page);
  printed.add(`== pointer lock: after a press and Resume the run is ${JSON.stringify(resumed.objects).includes('"paused":true') ? "still paused" : "going"}`);
  await context.close();
  return false;
}

async function twoTabs() {
  printed.add("== two tabs");
  const context = await browser.newContext(kDesktop);
  const first = await context.newPage();
  const second = await context.newPage();
  printed.watch(first, "first");
  printed.watch(second, "second");
  await openToPlay(first);
  await first.evaluate(() => window.murkhalls.console("prefs set HS 999999 int"));
  await openToPlay(second);
  // Stored by the first tab after the second opened: the second reads it all the same.
  const from = Date.now();
  await first.evaluate(() => { window.murkhalls.console("prefs set HS 1000001 int"); window.murkhalls.console("echo first tab stored"); });
  await waitForLine(printed, "[first] first tab stored", from);
  for (const line of (await readFile(join(testDir, "second-tab.cfg"), "utf8")).split("\n"))
    if (line.trim() && !line.startsWith("#")) await second.evaluate((text) => window.murkhalls.console(text), line);
  await waitForExit(second, 120000);
  const code = await second.evaluate(() => window.murkhalls.exitCode());
  const stored = await first.evaluate(() => window.localStorage.getItem("murkhalls/HS"));
  printed.add(`== two tabs: the second exit ${code}; the store's best ${stored}`);
  await context.close();
  return code !== 0;
}

async function signInToOwnPortal() {
  const context = await browser.newContext(kDesktop);
  const page = await context.newPage();
  printed.watch(page);
  const code = await play(page, "portal-sign-in.cfg");
  await context.close();
  return code !== 0;
}

// Turns the head onto a gaze control with the mouse alone: the console only says where the control
// stands (`gaze` turns onto it, `state` reads the angles, and the head goes back), then the mouse
// moves the head there in small steps and the gaze rests on it.
async function gazeByMouse(page, name, degreesPerPixel) {
  let x = 640, y = 360;
  await page.mouse.move(x, y);  // from wherever it was: the head turns, and is measured after
  const from = await state(page);
  await page.evaluate((control) => window.murkhalls.console(`gaze ${control}`), name);
  const at = await state(page);
  await page.evaluate(([yaw, pitch]) => window.murkhalls.console(`head ${yaw} ${pitch} 0`), [from.head.yaw, from.head.pitch]);
  await state(page);
  const steps = 20;
  const dx = (at.head.yaw - from.head.yaw) / degreesPerPixel / steps;
  const dy = -(at.head.pitch - from.head.pitch) / degreesPerPixel / steps;
  for (let i = 0; i < steps; ++i) {
    x += dx;
    y += dy;
    await page.mouse.move(x, y);
  }
}

async function vrByGaze() {
  printed.add("== VR by gaze");
  const context = await browser.newContext(kDesktop);
  const page = await context.newPage();
  printed.watch(page);
  await openToPlay(page, "seed=1&cmd=prefs set BrightnessChecked 1 int&cmd=prefs set Intro 1 int&cmd=prefs set Difficulty 1 int&cmd=scene VR Setup");
  const degreesPerPixel = 0.15;  // settings/headset.txt
  try {
    await until(page, (now) => now.scene === "VR Setup", "the set-up scene");
    await page.evaluate(() => { window.murkhalls.console("run 1"); window.murkhalls.console("screenshot /data/vr.png"); });
    await until(page, () => printed.lines.some((line) => line.includes("screenshot saved to /data/vr.png")), "the headset view's picture");
    await saveGameFile(page, "/data/vr.png", "vr.png");
    await gazeByMouse(page, "startButton", degreesPerPixel);
    await until(page, (now) => now.scene === "VR", "the run started by gaze");
    await page.evaluate(() => window.murkhalls.console("run 1"));
    await gazeByMouse(page, "pauseButton", degreesPerPixel);
    await until(page, (now) => now.timeScale === 0, "the run paused by gaze");
    await gazeByMouse(page, "pauseMenuButton", degreesPerPixel);
    await until(page, (now) => now.scene === "Menu", "the pause panel's Menu pressed by gaze");
    printed.add("== VR by gaze reached the menu");
  } catch (error) {
    printed.add("driver: " + error.message);
    await context.close();
    return true;
  }
  await context.close();
  return false;
}

async function phone() {
  printed.add("== phone");
  const context = await browser.newContext(kPhone);
  const page = await context.newPage();
  printed.watch(page, "phone");
  // As a phone's browser that asks the player before it gives the motion sensors.
  await page.addInitScript(() => { DeviceMotionEvent.requestPermission = () => Promise.resolve("granted"); });
  await openToPlay(page, "seed=1&cmd=prefs set BrightnessChecked 1 int");
  await page.touchscreen.tap(200, 400);
  await waitForLine(printed, "the device's motion sensors: granted", 0, 10000)
    .catch(() => printed.add("== phone: the motion sensors were never asked for"));
  const canvas = await page.evaluate(() => ({ width: Module.canvas.width, height: Module.canvas.height,
                                              cssWidth: window.innerWidth, cssHeight: window.innerHeight }));
  printed.add(`== phone canvas ${canvas.width}x${canvas.height} for ${canvas.cssWidth}x${canvas.cssHeight} CSS pixels`);
  // The welcome news closed by a tap, as a player would, before the menu's picture.
  const news = (await state(page)).objects.find((object) => object.name === "closeNewsButton");
  if (news?.active) await tap(page, await Fingers.on(page), centreOf(news.screenBox));
  await screenshot(page, "phone-menu.png");

  // In the headset view the phone's motion turns the head: held in landscape, its top to the left,
  // turning about its long side (beta) turns the head sideways.
  await page.evaluate(() => window.murkhalls.console("scene VR Setup"));
  await until(page, (now) => now.scene === "VR Setup", "the set-up scene on the phone");
  const before = (await state(page)).head;
  for (let i = 0; i < 30; ++i) {
    await page.evaluate(() => window.dispatchEvent(new DeviceMotionEvent("devicemotion", {
      rotationRate: { alpha: 0, beta: 90, gamma: 0 }, accelerationIncludingGravity: { x: 9.81, y: 0, z: 0 }, interval: 16 })));
    await new Promise((next) => setTimeout(next, 16));
  }
  const after = (await until(page, (now) => now.head.sampledInFrame > 0, "a sampled head")).head;
  printed.add(`== phone motion turned the head ${Math.abs(after.yaw - before.yaw).toFixed(1)} degrees`);
  await context.close();
  return false;
}

const objectAt = (now, path) => now.objects.find((object) => object.path === path);
const partOf = (now, path, kind) => objectAt(now, path)?.parts.find((part) => part.kind === kind);
const centreOf = (box) => [(box[0] + box[2]) / 2, (box[1] + box[3]) / 2];

// A run on a phone played by touch alone: the console sets the scene up and reads the game's state,
// the fingers do the rest, the stick and the run control at once as two thumbs would.
async function touchPlay(sceneName, pauseControl) {
  const say = (line) => printed.add(`== touch ${sceneName}: ${line}`);
  say("begins");
  const context = await browser.newContext(kPhone);
  const page = await context.newPage();
  printed.watch(page, "touch");
  await openToPlay(page, "seed=1&cmd=prefs set BrightnessChecked 1 int&cmd=prefs set Intro 1 int&" +
                         `cmd=prefs set Difficulty 2 int&cmd=prefs set TouchInput 1 int&cmd=scene ${sceneName}`);
  const body = (now) => {
    const controller = partOf(now, "Player", "FirstPersonController");
    return { at: objectAt(now, "Player").position, heading: controller.heading, walking: controller.m_IsWalking };
  };
  const moved = (from, to) => Math.hypot(to.at[0] - from.at[0], to.at[2] - from.at[2]);
  const turned = (from, to) => Math.abs(((to.heading - from.heading + 540) % 360) - 180);
  const paused = (now) => partOf(now, "Player", sceneName === "Deaf" ? "Deaf" : "Player").paused;
  const fingers = await Fingers.on(page);
  let now = await until(page, (state) => state.scene === sceneName && objectAt(state, "Hud").active, "the run");

  // Begun near the stick's right rim, which on a phone lies in the look pad's half, then pushed ahead.
  const stick = partOf(now, "MobileControlRig/MoveStick", "TouchJoystick");
  const start = body(now);
  await fingers.put(1, [stick.centerX + 0.9 * stick.radius, stick.centerY]);
  await fingers.slide(1, [-0.9 * stick.radius, stick.radius]);
  now = await until(page, (state) => moved(start, body(state)) > 1, "the stick moving the body", 15000).catch(() => state(page));
  say(`the stick moved the body ${moved(start, body(now)).toFixed(2)} m and turned it ${turned(start, body(now)).toFixed(1)} degrees`);

  const run = objectAt(now, "Hud/touchButtons/touchRunButton");
  await fingers.put(2, centreOf(run.screenBox));
  const running = await until(page, (state) => !body(state).walking, "the run control held", 5000).catch(() => state(page));
  if (sceneName === "Main") await screenshot(page, "phone-run.png");
  await fingers.lift(2);
  const walking = await until(page, (state) => body(state).walking, "the run control let go", 5000).catch(() => state(page));
  say(`with the run control held walking ${body(running).walking}, let go walking ${body(walking).walking}`);
  await fingers.lift(1);

  const screen = [fingers.view.pixelsWide, fingers.view.pixelsHigh];
  const atRest = (state) => Math.hypot(...partOf(state, "Player", "CharacterMover").velocity) < 0.01;
  const beforeLook = body(await until(page, atRest, "the body at rest once the stick is let go", 5000).catch(() => state(page)));
  await fingers.put(3, [screen[0] * 0.7, screen[1] * 0.5]);
  await fingers.slide(3, [screen[0] * 0.25, 0]);
  await fingers.lift(3);
  now = await until(page, (state) => turned(beforeLook, body(state)) > 10, "the look pad turning the body", 5000).catch(() => state(page));
  say(`the look pad turned the body ${turned(beforeLook, body(now)).toFixed(1)} degrees and moved it ${moved(beforeLook, body(now)).toFixed(2)} m`);

  const tapControl = async (path) => tap(page, fingers, centreOf(objectAt(await state(page), path).screenBox));
  await tapControl(`Hud/${pauseControl}`);
  now = await until(page, (state) => paused(state), "the pause control", 5000).catch(() => state(page));
  say(`the pause control: paused ${paused(now)}, time scale ${now.timeScale}`);
  await tapControl("Hud/PausePanel/resumeButton");
  now = await until(page, (state) => !paused(state), "Resume", 5000).catch(() => state(page));
  say(`Resume: paused ${paused(now)}, time scale ${now.timeScale}`);
  await context.close();
  return false;
}

const touchNormalRun = () => touchPlay("Main", "touchButtons/touchPauseButton");
const touchDeafRun = () => touchPlay("Deaf", "pauseButton");

// MURK_BROWSER_VISITS=name,name plays only those (while working on one).
const chosen = process.env.MURK_BROWSER_VISITS?.split(",");
for (const visit of [desktopVisits, pointerLock, twoTabs, signInToOwnPortal, vrByGaze, phone, touchNormalRun, touchDeafRun]) {
  if (chosen && !chosen.includes(visit.name)) continue;
  try {
    if (await visit()) printed.add(`== ${visit.name} failed`);
  } catch (error) {
    printed.add(`== ${visit.name} failed: ` + error.message);
  }
  await writeFile(join(outDir, "printed.txt"), printed.text());
}
await browser.close();
await served.stop();
// The checks read how each visit went; only a driver that could not play at all fails here.
process.exit(printed.lines.some((line) => line.startsWith("== ")) ? 0 : 1);
