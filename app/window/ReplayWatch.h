#pragma once

#include <chrono>
#include <vector>

#include <glm/glm.hpp>

#include "app/replay/ReplayRun.h"

namespace engine {
class Canvas;
struct WindowEvent;
}  // namespace engine

namespace murk {

class Game;

// A replay watched in the window (`--replay FILE`): the run plays from its start at the chosen speed
// with a timeline over it (the time played, the whole, the speed). Space pauses, Up and Down (or +
// and -) halve or double the speed from 0.25x to 8x, a click or a drag on the timeline jumps there (the
// run is played again from its start, neither drawn nor heard, up to that frame), Escape leaves.
// `--timedemo FILE` plays it as fast as the window draws, a replay frame each drawn frame, then prints
// the frames, seconds, frames a second and the frame times' median and 99th percentile, and leaves.
class ReplayWatch {
 public:
  ReplayWatch(Game& game, Replay replay, bool timedemo);

  // One window frame that lasted `seconds`: the replay's frames due at the speed, the last drawn.
  // False once a timedemo has played its last frame.
  bool Advance(double seconds);
  // True when the event was the watch's.
  bool Handle(const engine::WindowEvent& event, glm::vec2 drawable);
  void Draw(engine::Canvas& canvas, glm::vec2 drawable) const;
  // What the keys and the timeline do, for scripts too: a speed is held within 0.25x to 8x; a seek
  // goes to that share of the replay's length.
  void SetSpeed(double speed);
  void SetPaused(bool paused) { paused_ = paused; }
  void SeekTo(double fraction);
  double speed() const { return speed_; }
  // One line of the timedemo's figures.
  std::string TimedemoFigures() const;
  bool timedemo() const { return timedemo_; }

 private:
  void StepShown(bool shown);

  Game& game_;
  ReplayRun run_;
  bool timedemo_;
  double speed_ = 1;
  bool paused_ = false;
  bool dragging_ = false;
  double owed_ = 0;  // replay seconds due but not yet played
  std::vector<double> frameSeconds_;  // the timedemo's drawn frames, wall clock
  std::chrono::steady_clock::time_point lastFrame_{};
};

}  // namespace murk
