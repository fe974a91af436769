#include "app/window/FrameScript.h"

#include <fstream>
#include <iostream>

#include "app/console/Console.h"

namespace murk {

void FrameScript::Load(const std::vector<std::string>& commands, const std::vector<std::string>& scripts) {
  lines_.insert(lines_.end(), commands.begin(), commands.end());
  for (const std::string& script : scripts) ReadScript(script);
}

void FrameScript::ReadScript(const std::string& script) {
  if (script == "-") {
    for (std::string line; std::getline(std::cin, line);) lines_.push_back(line);
    return;
  }
  std::ifstream file(script);
  if (!file) {
    console_.Error("cannot read the script " + script);
    return;
  }
  for (std::string line; std::getline(file, line);) lines_.push_back(line);
}

void FrameScript::RunNext() {
  const std::string line = std::move(lines_.front());
  lines_.pop_front();
  console_.Execute(line);
}

void FrameScript::FrameDone(double realSeconds) {
  if (framesLeft_ > 0) {
    --framesLeft_;
    return;
  }
  if (secondsLeft_ > 0) secondsLeft_ -= realSeconds;
}

}  // namespace murk
