// Sets up the game's page: the canvas, the start-up arguments from the address's query, the log,
// and `murkhalls.console(line)`, which runs a console line between frames.
//   ?exec=FILE     fetch FILE (beside the page) and run it as a script, then quit
//   ?cmd=LINE      a console line after start-up (may repeat)
//   ?seed=N        every run of a script identical
//   ?portal=URL    the portal to talk to, or offline; by default the page's own origin, whose server
//                  (scripts/serve-web) forwards the portal's addresses to it
//   ?level=NAME=OTHER  a level played instead of another, as --level takes it (may repeat)
(function () {
  const query = new URLSearchParams(window.location.search);
  const status = document.getElementById("status");
  const canvas = document.getElementById("canvas");
  const lines = [];
  const log = (text) => {
    lines.push(text);
    console.log(text);
  };
  const args = ["--data-dir", "/data"];
  if (query.has("seed")) args.push("--seed", query.get("seed"));
  const origin = window.location.origin;
  const ownPortal = origin.startsWith("http://") || origin.startsWith("https://") ? origin : "offline";
  args.push("--portal", query.get("portal") || ownPortal);
  for (const line of query.getAll("cmd")) args.push("+" + line);
  for (const level of query.getAll("level")) args.push("--level", level);
  const script = query.get("exec");
  if (script) args.push("--exec", "/scripts/start.cfg");

  // The most pixels the canvas is drawn at (a 1280x720 frame's); its CSS size times the screen's
  // density when that is fewer.
  const kMostPixels = 1280 * 720;
  const drawingDensity = () => {
    const screen = window.devicePixelRatio || 1;
    const area = Math.max(1, window.innerWidth * window.innerHeight);
    return Math.min(screen, Math.max(1, Math.sqrt(kMostPixels / area)));
  };

  // The pointer lock: what the game wants, asked for at once and again at each click until granted.
  let lockWanted = false;
  const lockIfWanted = () => {
    if (!lockWanted || document.pointerLockElement === canvas || !canvas.requestPointerLock) return;
    try {
      const asked = canvas.requestPointerLock();
      if (asked && asked.catch) asked.catch(() => {});
    } catch (e) {
    }
  };
  const wantPointerLock = (wanted) => {
    lockWanted = wanted;
    if (wanted) lockIfWanted();
    else if (document.pointerLockElement) document.exitPointerLock();
  };
  window.addEventListener("pointerup", lockIfWanted);
  // The browser let go of the pointer (Escape, another window) while the game held it: the game hears
  // it as a lost focus.
  document.addEventListener("pointerlockchange", () => {
    if (lockWanted && document.pointerLockElement !== canvas) Module.ccall("murk_pointer_lock_lost", null, [], []);
  });

  // The phone's motion turns the head in the headset view (the game reads Module.murkMotion). Browsers
  // that ask the player first (requestPermission) may only ask from a tap: the first one asks.
  window.addEventListener("devicemotion", (event) => {
    const rate = event.rotationRate;
    const gravity = event.accelerationIncludingGravity;
    if (!rate || !gravity || rate.alpha === null || gravity.x === null) return;
    Module.murkMotion = { rate: { alpha: rate.alpha, beta: rate.beta, gamma: rate.gamma },
                          gravity: { x: gravity.x, y: gravity.y, z: gravity.z } };
  });
  let motionAsked = false;
  const askForMotion = () => {
    if (motionAsked) return;
    motionAsked = true;
    for (const kind of [window.DeviceMotionEvent, window.DeviceOrientationEvent]) {
      if (!kind || typeof kind.requestPermission !== "function") continue;
      kind.requestPermission()
        .then((answer) => log("log: page: the device's motion sensors: " + answer))
        .catch((error) => log("log: page: the device's motion sensors were not given: " + error.message));
    }
  };
  window.addEventListener("pointerup", askForMotion);

  // One tab at a time writes the store: the first to hold the lock, for as long as it is open. Without
  // the browser's locks every tab writes, as before there were any.
  const holdTheStore = () => new Promise((decided) => {
    if (!navigator.locks) return decided(true);
    navigator.locks.request("murkhalls-store", { ifAvailable: true }, (lock) => {
      decided(lock !== null);
      return lock ? new Promise(() => {}) : undefined;
    }).catch(() => decided(true));
  });

  // A file of the page's memory handed to the player as a download.
  const download = (file) => {
    const bytes = FS.readFile(file);
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type: file.endsWith(".png") ? "image/png" : "application/octet-stream" }));
    link.download = file.substring(file.lastIndexOf("/") + 1);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  };

  window.murkhalls = {
    lines,
    console: (line) => Module.ccall("murk_console_line", null, ["string"], [line]),
    exitCode: () => Module.murkExitCode,
    screenDensity: () => window.devicePixelRatio || 1,
    drawingDensity,
  };

  window.Module = {
    canvas,
    arguments: args,
    print: log,
    printErr: log,
    murkDrawingDensity: drawingDensity,
    murkWantPointerLock: wantPointerLock,
    murkDownload: download,
    murkStoreWriter: true,
    preRun: [
      () => {
        ENV.MURK_ASSETS = "/assets";
        FS.mkdir("/data");
        FS.mkdir("/scripts");
        Module.addRunDependency("store");
        holdTheStore().then((writer) => {
          Module.murkStoreWriter = writer;
          Module.removeRunDependency("store");
        });
        if (!script) return;
        Module.addRunDependency("script");
        fetch(script)
          .then((answer) => {
            if (!answer.ok) throw new Error(answer.status + " " + answer.statusText);
            return answer.text();
          })
          .then((text) => FS.writeFile("/scripts/start.cfg", text))
          .catch((error) => log("error: the script " + script + " could not be fetched: " + error.message))
          .finally(() => Module.removeRunDependency("script"));
      },
    ],
    onRuntimeInitialized: () => status.remove(),
    setStatus: (text) => {
      if (status.isConnected) status.textContent = text || "Loading...";
    },
  };
  // The keyboard goes to the game once the page is clicked; the pointer is locked by the game itself.
  window.addEventListener("click", () => Module.canvas.focus());
})();
