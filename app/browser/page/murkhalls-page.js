// Sets up the game's page: the canvas, the start-up arguments from the address's query, the log,
// and `murkhalls.console(line)`, which runs a console line between frames.
//   ?exec=FILE     fetch FILE (beside the page) and run it as a script, then quit
//   ?cmd=LINE      a console line after start-up (may repeat)
//   ?seed=N        every run of a script identical
//   ?level=NAME=OTHER  a level played instead of another, as --level takes it (may repeat)
(function () {
  const query = new URLSearchParams(window.location.search);
  const status = document.getElementById("status");
  const lines = [];
  const log = (text) => {
    lines.push(text);
    console.log(text);
  };
  const args = ["--data-dir", "/data"];
  if (query.has("seed")) args.push("--seed", query.get("seed"));
  for (const line of query.getAll("cmd")) args.push("+" + line);
  for (const level of query.getAll("level")) args.push("--level", level);
  const script = query.get("exec");
  if (script) args.push("--exec", "/scripts/start.cfg");

  window.murkhalls = {
    lines,
    console: (line) => Module.ccall("murk_console_line", null, ["string"], [line]),
    exitCode: () => Module.murkExitCode,
  };

  window.Module = {
    canvas: document.getElementById("canvas"),
    arguments: args,
    print: log,
    printErr: log,
    preRun: [
      () => {
        ENV.MURK_ASSETS = "/assets";
        FS.mkdir("/data");
        FS.mkdir("/scripts");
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
