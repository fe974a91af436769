// The web build's entry point. The browser owns the loop: main sets the game up and returns, and each
// animation frame of the page runs one frame of the game until it quits.
#include <emscripten.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "app/window/WindowedStart.h"

namespace {

// Everything lives as long as the page: main's own stack is gone once the browser takes over.
murk::WindowedStart* running = nullptr;

void Print(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// The page learns how the game ended (a script's failure makes it 1).
EM_JS(void, murk_report_exit, (int code), { Module.murkExitCode = code; });

void AnimationFrame() {
  if (running->windowed->Frame()) return;
  emscripten_cancel_main_loop();
  murk_report_exit(running->windowed->Finish());
}

}  // namespace

// The page's console: one line, run between frames like a script's (murkhalls.console(line) in the page).
extern "C" EMSCRIPTEN_KEEPALIVE void murk_console_line(const char* line) {
  if (running && running->windowed) running->windowed->script().Append(line);
}

// The browser let go of the pointer the game had locked (Escape, another window).
extern "C" EMSCRIPTEN_KEEPALIVE void murk_pointer_lock_lost() {
  if (running && running->windowed) running->windowed->PointerLockLost();
}

int main(int argc, char** argv) {
  const auto launched = std::chrono::steady_clock::now();
  std::string problem;
  auto options = murk::ParseOptions({argv + 1, argv + argc}, problem);
  if (!options) {
    Print("murkhalls: " + problem);
    murk_report_exit(2);
    return 2;
  }
  options->platform = murk::PlatformKind::Web;
  running = new murk::WindowedStart(murk::StartWindowed(*options, Print, launched));
  if (!running->windowed) {
    Print("murkhalls: this browser gives the page no WebGL 2; the game needs it");
    murk_report_exit(3);
    return 3;
  }
  if (!running->windowed->ready()) {
    Print("murkhalls: nothing can be drawn in this browser's WebGL");
    murk_report_exit(3);
    return 3;
  }
  running->windowed->Start();
  emscripten_set_main_loop(AnimationFrame, 0, false);
  return 0;
}
