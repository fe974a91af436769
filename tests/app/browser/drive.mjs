// Plays the web build in headless Chromium: serves the page (with the isolation headers its threads
// need) on loopback, runs play.cfg, reloads the page and runs reload.cfg, then twice more with the
// page's storage refusing every write (refused.cfg, refused-reload.cfg), then a run won in the open
// test room (replay.cfg), and writes what the game printed, the screenshots it took and that run's
// replay into the output folder for the test to check.
//   node drive.mjs WEB_BUILD_DIR OUT_DIR DRIVER_DIR (where npm installed playwright-core)
import { createServer } from "node:http";
import { readFile, writeFile } from "node:fs/promises";
import { extname, join, normalize } from "node:path";
import { fileURLToPath } from "node:url";
import { execFileSync } from "node:child_process";
import { createRequire } from "node:module";

const [webDir, outDir, driverDir] = process.argv.slice(2);
const testDir = fileURLToPath(new URL(".", import.meta.url));
const require = createRequire(join(driverDir, "package.json"));
const { chromium } = require("playwright-core");
const kinds = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".cfg": "text/plain" };
const started = Date.now();
const kLimitMs = 420000;

// The page's files from the web build; the scripts from this folder under /tests/.
const server = createServer(async (request, answer) => {
  const path = normalize(decodeURIComponent(new URL(request.url, "http://x").pathname));
  const file = path.startsWith("/tests/") ? join(testDir, path.slice(7)) : join(webDir, path === "/" ? "index.html" : path);
  try {
    const body = await readFile(file);
    answer.writeHead(200, { "Content-Type": kinds[extname(file)] ?? "application/octet-stream",
      "Cross-Origin-Opener-Policy": "same-origin", "Cross-Origin-Embedder-Policy": "require-corp" });
    answer.end(body);
  } catch {
    answer.writeHead(404).end();
  }
});
await new Promise((ready) => server.listen(0, "127.0.0.1", ready));
const base = `http://127.0.0.1:${server.address().port}/`;

const browserPath = process.env.MURK_CHROMIUM ?? execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
const browser = await chromium.launch({
  executablePath: browserPath,
  args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-quic", "--autoplay-policy=no-user-gesture-required"],
});
const page = await (await browser.newContext({ viewport: { width: 1280, height: 720 } })).newPage();
const printed = [];
const printedAt = [];
page.on("console", (message) => {
  printed.push(message.text());
  printedAt.push(Date.now());
});
// Milliseconds from `from` (a time) to the first line at or after it that holds `text`.
const since = (from, text) => {
  const found = printed.findIndex((line, i) => printedAt[i] >= from && line.includes(text));
  return found < 0 ? null : printedAt[found] - from;
};
page.on("pageerror", (error) => printed.push("pageerror: " + error.message));

async function play(script, query = "") {
  printed.push(`== ${script}`);
  const loaded = Date.now();
  await page.goto(`${base}?seed=1&exec=tests/${script}${query}`);
  await page.waitForFunction(() => window.murkhalls && window.murkhalls.exitCode() !== undefined, null,
                             { timeout: kLimitMs - (Date.now() - started), polling: 250 });
  const code = await page.evaluate(() => window.murkhalls.exitCode());
  const begin = since(loaded, "bench: 120 frames of the maze begin");
  const end = since(loaded, "bench: 120 frames of the maze end");
  printed.push(`== ${script} exit ${code} after ${Date.now() - loaded} ms; first frame ${since(loaded, "first frame shown")} ms after the page was asked for`);
  if (begin !== null && end !== null) printed.push(`== maze frame ${((end - begin) / 120).toFixed(2)} ms`);
  return code;
}

let failed = false;
try {
  failed = (await play("play.cfg")) !== 0;
  for (const name of ["menu", "maze", "end"]) {
    const bytes = await page.evaluate((file) => {
      try { return Array.from(FS.readFile(file)); } catch { return null; }
    }, `/data/${name}.png`);
    if (bytes) await writeFile(join(outDir, `${name}.png`), Buffer.from(bytes));
  }
  failed = (await play("reload.cfg")) !== 0 || failed;
  await page.screenshot({ path: join(outDir, "page.png") });
  // From here on the browser refuses every write to the page's storage, as a full or switched-off one does.
  await page.addInitScript(() => {
    Storage.prototype.setItem = () => { throw new DOMException("the storage is full", "QuotaExceededError"); };
  });
  failed = (await play("refused.cfg")) !== 0 || failed;
  failed = (await play("refused-reload.cfg")) !== 0 || failed;
  // A run won in the open test room; its replay goes to the output folder for the desktop build to verify.
  failed = (await play("replay.cfg", "&level=main=open_room")) !== 0 || failed;
  const replay = await page.evaluate(() => {
    const name = FS.readdir("/data/replays").find((file) => file.startsWith("run-"));
    return name ? Array.from(FS.readFile(`/data/replays/${name}`)) : null;
  });
  if (replay) await writeFile(join(outDir, "web-run.mrpl"), Buffer.from(replay));
} catch (error) {
  printed.push("driver: " + error.message);
  failed = true;
}
await writeFile(join(outDir, "printed.txt"), printed.join("\n") + "\n");
await browser.close();
server.close();
process.exit(failed ? 1 : 0);
