// The web build against the desktop window, side by side in one run (make bench):
// - the bytes a cold load of the page takes on the wire;
// - navigation to the first frame shown, against the desktop's launch to its first frame;
// - the mean frame in scene "Main" at the middle level: the page at 1280x720 and on a phone
//   (390x844 CSS pixels at 3 to one), the desktop window at 1280x720 and at the phone page's drawing size;
// - the memory in scene "Main": the tab's renderer process (and the browser's graphics process)
//   against the desktop process, with the game's WebAssembly memory in it.
//   node bench/web/bench.mjs SOURCE_DIR WEB_BUILD_DIR DRIVER_DIR DESKTOP_EXE
import { spawn } from "node:child_process";
import { mkdtemp, readFile, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";
import { servePage, launchBrowser, kPhone, kDesktop, Printed, openPage, countWireBytes } from "../../tests/app/browser/harness.mjs";

const [sourceDir, webDir, driverDir, desktopExe] = process.argv.slice(2);
const benchDir = fileURLToPath(new URL(".", import.meta.url));

async function residentMegabytes(pid) {
  const status = await readFile(`/proc/${pid}/status`, "utf8").catch(() => "");
  const found = status.match(/VmRSS:\s+(\d+) kB/);
  return found ? Math.round(Number(found[1]) / 1024) : null;
}

// The page played with frames.cfg in a fresh context of `device`.
async function playPage(browser, base, device) {
  const context = await browser.newContext(device);
  const page = await context.newPage();
  const printed = new Printed();
  printed.watch(page);
  const wire = await countWireBytes(page);
  const browserSession = await browser.newBrowserCDPSession();
  let memory = null;
  page.on("console", async (message) => {
    if (!message.text().includes("bench: memory now")) return;
    const { processInfo } = await browserSession.send("SystemInfo.getProcessInfo");
    // The tab's own: not the browser's user interface, which draws in a renderer of its own.
    const renderers = [];
    for (const info of processInfo.filter((each) => each.type === "renderer"))
      if (!(await readFile(`/proc/${info.id}/cmdline`, "utf8").catch(() => "")).includes("--top-chrome-webui")) renderers.push(info);
    const graphics = processInfo.filter((info) => info.type === "GPU");
    memory = { renderer: 0, graphics: 0, renderers: renderers.length,
               wasm: Math.round((await page.evaluate(() => Module.HEAP8.buffer.byteLength)) / 1048576) };
    for (const info of renderers) memory.renderer += (await residentMegabytes(info.id)) ?? 0;
    for (const info of graphics) memory.graphics += (await residentMegabytes(info.id)) ?? 0;
  });
  const asked = Date.now();
  await openPage(page, base, "seed=1&exec=tests/frames.cfg");
  const canvas = await page.evaluate(() => `${Module.canvas.width}x${Module.canvas.height}`);
  const frames = (printed.since(asked, "bench: frames end") - printed.since(asked, "bench: frames begin")) / 240;
  const result = { wire, firstFrame: printed.since(asked, "first frame shown"), frames, memory, canvas };
  await context.close();
  return result;
}

// The desktop window under a virtual display, with frames.cfg after `first` console lines.
async function playDesktop(first = []) {
  const data = await mkdtemp(join(tmpdir(), "murk-bench-web-"));
  const args = ["-a", "-s", "-screen 0 1600x1600x24", desktopExe, "--data-dir", data, "--seed", "1",
                ...first.map((line) => "+" + line), "--exec", join(benchDir, "frames.cfg")];
  const started = Date.now();
  const game = spawn("xvfb-run", args, { stdio: ["ignore", "pipe", "ignore"], env: { ...process.env, ALSOFT_DRIVERS: "null" } });
  const times = {};
  let memory = null;
  for await (const line of createInterface({ input: game.stdout })) {
    for (const mark of ["first frame shown", "bench: frames begin", "bench: frames end"])
      if (line.includes(mark) && !(mark in times)) times[mark] = Date.now();
    const drawable = line.match(/window: drawable (\d+x\d+)/);
    if (drawable) times.drawable = drawable[1];
    if (line.includes("bench: memory now")) {
      const pids = (await readFile(`/proc/${game.pid}/task/${game.pid}/children`, "utf8").catch(() => "")).trim().split(/\s+/);
      for (const pid of pids) {
        const name = await readFile(`/proc/${pid}/comm`, "utf8").catch(() => "");
        if (name.startsWith("murkhalls")) memory = await residentMegabytes(pid);
      }
    }
  }
  await rm(data, { recursive: true, force: true });
  return { launch: times["first frame shown"] - started, frames: (times["bench: frames end"] - times["bench: frames begin"]) / 240,
           memory, drawable: times.drawable ?? "1280x720" };
}

const served = await servePage({ sourceDir, webDir, testDir: benchDir, portal: "none" });
// No spare renderer kept warm beside the tab's, which would count as its.
const browser = await launchBrowser(driverDir, ["--disable-features=SpareRendererForSitePerProcess"]);
const pageDesktop = await playPage(browser, served.base, kDesktop);
const pagePhone = await playPage(browser, served.base, kPhone);
await browser.close();
await served.stop();
const [phoneWidth, phoneHeight] = pagePhone.canvas.split("x");
const desktop = await playDesktop();
const desktopPhone = await playDesktop([`window-size ${phoneWidth} ${phoneHeight}`]);

const ms = (value) => `${value.toFixed(2)} ms`;
console.log(`web: cold load ${(pageDesktop.wire.bytes / 1e6).toFixed(3)} MB on the wire in ${pageDesktop.wire.answers} answers (target under 1.5 MB)`);
console.log(`web: navigation to the first frame ${pageDesktop.firstFrame} ms; desktop: launch to the first frame ${desktop.launch} ms` +
            ` (under a virtual display started for it); ${(pageDesktop.firstFrame / desktop.launch).toFixed(2)} x the desktop's`);
console.log(`frame in scene Main at the middle level: web 1280x720 ${ms(pageDesktop.frames)}, desktop 1280x720 ${ms(desktop.frames)}` +
            ` (web ${(pageDesktop.frames / desktop.frames).toFixed(2)} x); web phone (canvas ${pagePhone.canvas}) ${ms(pagePhone.frames)},` +
            ` desktop at ${desktopPhone.drawable} ${ms(desktopPhone.frames)} (web ${(pagePhone.frames / desktopPhone.frames).toFixed(2)} x);` +
            ` 60 fps is 16.67 ms`);
const tab = pageDesktop.memory;
console.log(`memory in scene Main: the tab's renderer ${tab?.renderer} MB (${tab?.renderers} process), the game's WebAssembly` +
            ` memory ${tab?.wasm} MB of it (+ the browser's graphics process ${tab?.graphics} MB);` +
            ` desktop process ${desktop.memory} MB; renderer ${tab && desktop.memory ? (tab.renderer / desktop.memory).toFixed(2) : "?"} x the desktop's`);
