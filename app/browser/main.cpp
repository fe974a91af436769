// The web build's entry point. The browser owns the loop: main sets the game up and returns, and each
// animation frame of the page runs one frame of the game until it quits.
#include <emscripten.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/window/GameWindow.h"
#include "app/window/WindowedGame.h"
#include "content/visuals/VisualContent.h"

namespace {

// Everything lives as long as the page: main's own stack is gone once the browser takes over.
struct WebGame {
  std::unique_ptr<murk::Game> game;
  std::unique_ptr<murk::WindowedGame> windowed;
};
WebGame* running = nullptr;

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

int main(int argc, char** argv) {
  const auto launched = std::chrono::steady_clock::now();
  std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string problem;
  auto options = murk::ParseOptions(arguments, problem);
  if (!options) {
    Print("murkhalls: " + problem);
    murk_report_exit(2);
    return 2;
  }
  options->platform = murk::PlatformKind::Web;
  auto content = std::make_unique<murk::VisualContent>();
  std::unique_ptr<engine::Window> window = murk::OpenGameWindow(Print);
  running = new WebGame{std::make_unique<murk::Game>(*options, Print), nullptr};
  if (!window) {
    Print("murkhalls: this browser gives the page no WebGL 2; the game needs it");
    murk_report_exit(3);
    return 3;
  }
  running->windowed = std::make_unique<murk::WindowedGame>(*running->game, *options, std::move(window),
                                                           std::move(content), launched);
  if (!running->windowed->ready()) {
    Print("murkhalls: nothing can be drawn in this browser's WebGL");
    murk_report_exit(3);
    return 3;
  }
  running->windowed->Start();
  emscripten_set_main_loop(AnimationFrame, 0, false);
  return 0;
}
