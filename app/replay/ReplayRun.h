#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "app/Options.h"
#include "app/replay/RunOutcome.h"
#include "progress/Replay.h"

namespace murk {

class Game;

// Plays a replay in a game from its run's start: the store's numbers put back, the run's scene
// built at the moment it was (the clock and the random source as they stood), then its frames one
// by one. Nothing of it is recorded again. Starting over (a seek) does all that again.
class ReplayRun {
 public:
  ReplayRun(Game& game, Replay replay);
  ~ReplayRun();
  ReplayRun(const ReplayRun&) = delete;
  ReplayRun& operator=(const ReplayRun&) = delete;

  // Back to the run's first frame.
  void Restart();
  // Plays the next frame; false when none is left.
  bool Step();
  bool finished() const { return next_ >= replay_.frames.size(); }
  std::size_t frame() const { return next_; }
  // Seconds of the replay played so far, and in all.
  double playedSeconds() const { return playedSeconds_; }
  double totalSeconds() const { return totalSeconds_; }
  // The outcome reached, once the run has ended.
  const std::optional<ReplayResult>& reached() const { return reached_; }
  const Replay& replay() const { return replay_; }

 private:
  void PutStoreBack();

  Game& game_;
  Replay replay_;
  RunOutcome outcome_;
  std::optional<ReplayResult> reached_;
  std::size_t next_ = 0;
  double playedSeconds_ = 0;
  double totalSeconds_ = 0;
  bool started_ = false;
};

// The options of a game that plays `replay`: on its platform, its level in its scene's place,
// offline, headless or not as `base` is, keeping a store of its own in `dataDir`.
Options ReplayOptions(const Replay& replay, Options base, const std::filesystem::path& dataDir);
// Why this build would not play the replay as it was played (its level file differs); empty when it would.
std::string ReplayMismatch(const Replay& replay);

}  // namespace murk
