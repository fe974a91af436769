#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

#include "app/Game.h"
#include "app/replay/VerifyReplay.h"
#include "app/window/PlayInWindow.h"
#include "engine/core/FreedMemory.h"

int main(int argc, char** argv) {
  const auto launched = std::chrono::steady_clock::now();
  engine::ReturnFreedMemoryAsItGoes();
  std::string problem;
  auto options = murk::ParseOptions({argv + 1, argv + argc}, problem);
  if (!options) {
    std::cerr << "murkhalls: " << problem << "\n" << murk::kUsage << "\n";
    return 2;
  }
  if (options->help) {
    std::cout << murk::kUsage << "\n\n" << murk::kHelp << "\n";
    return 0;
  }
  // Each line goes out whole as it is printed, so a program driving the console through a pipe sees
  // every answer before it sends the next line.
  const auto print = [](std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  };
  if (options->verify) return murk::VerifyReplay(*options->verify, print);
  if (options->headless) return murk::Game(*options, print).Main();
  return murk::PlayInWindow(*options, print, launched);
}
