#pragma once

#include <string_view>

namespace murk {

// The replays the game keeps of the player's runs (docs/REPLAY.md), as the menu reaches them.
class KeptRuns {
 public:
  virtual ~KeptRuns() = default;
  // Every kept replay goes (the menu's erase-all).
  virtual void EraseAll() = 0;
  // Plays the last run kept, or the best kept of a score table ("normal", "deaf"), for the player to
  // watch in a window of its own; false when none such is kept.
  virtual bool WatchLast() = 0;
  virtual bool WatchBest(std::string_view table) = 0;
  // Plays a replay file's bytes from elsewhere (a score table row's, from the portal) the same way;
  // false, with the reason logged, when they are not a replay this build can play.
  virtual bool WatchReplay(std::string_view bytes) = 0;
};

}  // namespace murk
