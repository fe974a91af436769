#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/Game.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string problem;
  const auto options = murk::ParseOptions(arguments, problem);
  if (!options) {
    std::cerr << "murkhalls: " << problem << "\n" << murk::kUsage << "\n";
    return 2;
  }
  murk::Game game(*options, [](std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
  });
  return game.Main();
}
