#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

#include "app/window/WindowedStart.h"

int main(int argc, char** argv) {
  const auto launched = std::chrono::steady_clock::now();
  std::string problem;
  auto options = murk::ParseOptions({argv + 1, argv + argc}, problem);
  if (!options) {
    std::cerr << "murkhalls: " << problem << "\n" << murk::kUsage << "\n";
    return 2;
  }
  if (options->help) {
    std::cout << murk::kUsage << "\n";
    return 0;
  }
  const auto print = [](std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
  };
  // Without a window the game falls back to the headless console.
  if (options->headless) return murk::Game(*options, print).Main();
  murk::WindowedStart start = murk::StartWindowed(*options, print, launched);
  if (!start.windowed) return start.game->Main();
  if (start.windowed->ready()) return start.windowed->Run();
  start.windowed.reset();
  start.game->engine().log().Error("window: nothing can be drawn in it; running headless on the console instead");
  return start.game->Main();
}
