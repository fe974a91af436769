#pragma once

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace murk {

class Console;

// Console lines for the windowed game, run between frames. A line may ask to wait (`frames N`,
// `run SECONDS`); the following lines then hold while the window keeps drawing in real time, so the
// scripts made for headless runs play the same way on screen.
class FrameScript {
 public:
  explicit FrameScript(Console& console) : console_(console) {}

  // The start-up commands, then the lines of each script in order ("-": standard input, read whole).
  // A script that cannot be read to its end is reported on the console at once; the lines read before
  // the fault still run.
  void Load(const std::vector<std::string>& commands, const std::vector<std::string>& scripts);
  // One more line after those already waiting (the web page's console).
  void Append(std::string line) { lines_.push_back({{}, std::move(line)}); }

  // Runs lines until one asks to wait, the lines run out or `stop` says so (the game quits).
  template <class Stop>
  void RunDue(Stop stop) {
    while (!waiting() && !lines_.empty() && !stop()) RunNext();
  }
  // A frame of `realSeconds` was shown.
  void FrameDone(double realSeconds);

  void WaitFrames(long frames) { framesLeft_ = frames; }
  void WaitSeconds(double seconds) { secondsLeft_ = seconds; }
  bool waiting() const { return framesLeft_ > 0 || secondsLeft_ > 0; }
  // Every line has run and nothing is waited for.
  bool finished() const { return lines_.empty() && !waiting(); }

 private:
  void RunNext();
  void ReadScript(const std::string& script);

  struct Line {
    std::string place;  // "FILE:LINE", empty for a start-up command
    std::string text;
  };

  Console& console_;
  std::deque<Line> lines_;
  long framesLeft_ = 0;
  double secondsLeft_ = 0;
};

}  // namespace murk
