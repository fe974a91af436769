// What every browser test of the web build needs: the page and its portal served on one origin by
// scripts/serve-web (the test's scripts mounted under /tests/), headless Chromium, a page that plays a
// console script and reports how it ended, the files the game wrote in the page, and the bytes the
// page took from the network.
import { spawn, execFileSync } from "node:child_process";
import { createInterface } from "node:readline";
import { createRequire } from "node:module";
import { join, resolve } from "node:path";

// Starts scripts/serve-web; resolves to { base, stop } once it prints its address.
export async function servePage({ sourceDir, webDir, testDir, portal = "none" }) {
  const server = spawn("python3", [join(sourceDir, "scripts", "serve-web"), webDir, "--port", "0", "--portal", portal,
                                   "--mount", `tests=${testDir}`], { stdio: ["ignore", "pipe", "inherit"] });
  const lines = createInterface({ input: server.stdout });
  const base = await new Promise((found, failed) => {
    lines.on("line", (line) => {
      const address = line.match(/http:\/\/[0-9.]+:\d+\//);
      if (address) found(address[0]);
    });
    server.on("exit", (code) => failed(new Error(`serve-web ended (${code}) before it served the page`)));
  });
  const stop = () => new Promise((done) => {
    if (server.exitCode !== null) return done();
    server.on("exit", done);
    server.kill("SIGTERM");
  });
  return { base, stop };
}

// Headless Chromium from PATH (or MURK_CHROMIUM), through playwright-core installed in `driverDir`
// (relative to the working folder, as make passes it).
export async function launchBrowser(driverDir, extraArgs = []) {
  const require = createRequire(resolve(driverDir, "package.json"));
  const { chromium } = require("playwright-core");
  const browserPath = process.env.MURK_CHROMIUM ?? execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
  return chromium.launch({
    executablePath: browserPath,
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
           "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
           "--disable-quic", "--autoplay-policy=no-user-gesture-required", ...extraArgs],
  });
}

// A phone held upright: its CSS size, its density and a touch screen.
export const kPhone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
export const kDesktop = { viewport: { width: 1280, height: 720 } };

// Everything the pages print, each line with when it came and from which tab.
export class Printed {
  constructor() {
    this.lines = [];
    this.times = [];
  }
  add(line) {
    this.lines.push(line);
    this.times.push(Date.now());
  }
  watch(page, tab = "") {
    const mark = tab ? `[${tab}] ` : "";
    page.on("console", (message) => this.add(mark + message.text()));
    page.on("pageerror", (error) => this.add(mark + "pageerror: " + error.message));
  }
  // Milliseconds from `from` (a time) to the first line at or after it that holds `text`; null if none.
  since(from, text) {
    const found = this.lines.findIndex((line, i) => this.times[i] >= from && line.includes(text));
    return found < 0 ? null : this.times[found] - from;
  }
  // What was printed, less the console's state dumps (a test reads those as they come).
  text() {
    return this.lines.filter((line) => !(line.includes('"timeScale":') && line.includes('"objects":'))).join("\n") + "\n";
  }
}

// Opens the page with `query` (a script under /tests/ as exec=tests/NAME, a seed...) and, when a
// script is given, waits until the game quits; resolves to its exit code (undefined when not waited for).
export async function openPage(page, base, query, { wait = true, timeout = 180000 } = {}) {
  await page.goto(`${base}?${query}`);
  if (!wait) return undefined;
  await waitForExit(page, timeout);
  return page.evaluate(() => window.murkhalls.exitCode());
}

export async function waitForExit(page, timeout = 180000) {
  await page.waitForFunction(() => window.murkhalls && window.murkhalls.exitCode() !== undefined, null,
                             { timeout, polling: 250 });
}

// Waits until the game has printed a line holding `text` (its log, a script's echo).
export async function waitForLine(printed, text, from = 0, timeout = 120000) {
  const until = Date.now() + timeout;
  while (printed.since(from, text) === null) {
    if (Date.now() > until) throw new Error(`no line "${text}" within ${timeout} ms`);
    await new Promise((next) => setTimeout(next, 50));
  }
}

// A file the game wrote into the page's memory, or null.
export function readGameFile(page, file) {
  return page.evaluate((name) => {
    try { return Array.from(FS.readFile(name)); } catch { return null; }
  }, file).then((bytes) => (bytes ? Buffer.from(bytes) : null));
}

// Counts the bytes each answer took on the wire (headers and the body as sent, compressed or not).
export async function countWireBytes(page) {
  const session = await page.context().newCDPSession(page);
  await session.send("Network.enable");
  await session.send("Network.setCacheDisabled", { cacheDisabled: true });
  const counted = { bytes: 0, answers: 0 };
  session.on("Network.loadingFinished", (event) => {
    counted.bytes += event.encodedDataLength;
    counted.answers += 1;
  });
  return counted;
}

// Fingers on the page's touch screen, several at once, through the browser's own touch events. Places
// are the game's: pixels of the canvas's drawing from its bottom left, as `state` gives screen boxes.
export class Fingers {
  static async on(page) {
    const session = await page.context().newCDPSession(page);
    const view = await page.evaluate(() => {
      const box = Module.canvas.getBoundingClientRect();
      return { left: box.left, top: box.top, width: box.width, height: box.height,
               pixelsWide: Module.canvas.width, pixelsHigh: Module.canvas.height };
    });
    return new Fingers(session, view);
  }
  constructor(session, view) {
    this.session = session;
    this.view = view;
    this.down = new Map();
  }
  onPage([x, y]) {
    const { left, top, width, height, pixelsWide, pixelsHigh } = this.view;
    return { x: left + (x * width) / pixelsWide, y: top + ((pixelsHigh - y) * height) / pixelsHigh };
  }
  // A start or a move lists every finger down (the browser tells which changed); an end lists only
  // the fingers it lifts.
  send(type, fingers) {
    const touchPoints = [...fingers].map(([id, at]) => ({ id, ...this.onPage(at) }));
    return this.session.send("Input.dispatchTouchEvent", { type, touchPoints });
  }
  put(id, at) {
    this.down.set(id, at);
    return this.send("touchStart", this.down);
  }
  move(id, at) {
    this.down.set(id, at);
    return this.send("touchMove", this.down);
  }
  lift(id) {
    const lifted = [[id, this.down.get(id)]];
    this.down.delete(id);
    return this.send("touchEnd", lifted);
  }
  // Slides finger `id` from where it is by `by` pixels in `steps` moves, one every `everyMs`.
  async slide(id, by, steps = 10, everyMs = 30) {
    const [x, y] = this.down.get(id);
    for (let step = 1; step <= steps; ++step) {
      await this.move(id, [x + (by[0] * step) / steps, y + (by[1] * step) / steps]);
      await new Promise((next) => setTimeout(next, everyMs));
    }
  }
}
