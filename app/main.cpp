#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/window/GameWindow.h"
#include "app/window/WindowedGame.h"
#include "content/visuals/VisualContent.h"

int main(int argc, char** argv) {
  const auto launched = std::chrono::steady_clock::now();
  std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string problem;
  auto options = murk::ParseOptions(arguments, problem);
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
  // The content's pictures are made on the side while the window opens. Without a window the game
  // falls back to the headless console.
  auto content = options->headless ? nullptr : std::make_unique<murk::VisualContent>();
  std::unique_ptr<engine::Window> window = options->headless ? nullptr : murk::OpenGameWindow(print);
  options->headless = !window;
  murk::Game game(*options, print);
  if (!window) {
    content.reset();
    return game.Main();
  }
  auto windowed =
      std::make_unique<murk::WindowedGame>(game, *options, std::move(window), std::move(content), launched);
  if (windowed->ready()) return windowed->Run();
  windowed.reset();
  game.engine().log().Error("window: nothing can be drawn in it; running headless on the console instead");
  return game.Main();
}
