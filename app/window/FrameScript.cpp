/*
 * Queues console lines and runs them one by one, each with its script place set for the console. A
 * command may set a wait while it executes, which stops RunDue until FrameDone has counted it
 * down.
 */
#include "app/window/FrameScript.h"

#include "app/console/Console.h"
#include "app/console/ScriptFile.h"

namespace murk {

void FrameScript::Load(const std::vector<std::string>& commands, const std::vector<std::string>& scripts) {
  for (const std::string& command : commands) lines_.push_back({{}, command});
  for (const std::string& script : scripts) ReadScript(script);
}

void FrameScript::ReadScript(const std::string& name) {
  ScriptFile script(name);
  for (std::string line; script.Next(line);) lines_.push_back({script.place(), line});
  if (!script.problem().empty()) console_.Error(script.problem());
}

void FrameScript::RunNext() {
  const Line line = std::move(lines_.front());
  lines_.pop_front();
  console_.SetPlace(line.place);
  console_.Execute(line.text);
  console_.SetPlace({});
}

void FrameScript::FrameDone(double realSeconds) {
  // Frames are counted off first; those frames take nothing from a wait in seconds.
  if (framesLeft_ > 0) {
    --framesLeft_;
    return;
  }
  if (secondsLeft_ > 0) secondsLeft_ -= realSeconds;
}

}  // namespace murk
