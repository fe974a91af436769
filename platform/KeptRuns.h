#pragma once

namespace murk {

// The replays the game keeps of the player's runs (docs/REPLAY.md), as the menu reaches them.
class KeptRuns {
 public:
  virtual ~KeptRuns() = default;
  // Every kept replay goes (the menu's erase-all).
  virtual void EraseAll() = 0;
};

}  // namespace murk
