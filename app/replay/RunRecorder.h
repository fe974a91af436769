#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/replay/RunOutcome.h"
#include "progress/Replay.h"

namespace engine {
class CommandArgs;
}  // namespace engine

namespace murk {

class Game;

// Records every run (the normal, deaf and VR scenes) beside it as it is played: the moment its scene
// is built, then each frame's frame time, named input, head and controls clicked by hand, until the
// run ends; then the replay is kept in the data folder (ReplayShelf). Nothing of the run changes.
class RunRecorder {
 public:
  explicit RunRecorder(Game& game) : game_(game) {}

  // A scene is about to be built: a run scene starts a replay (unless the player turned them off),
  // any other drops the one under way.
  void SceneBuilding(const std::string& name);
  // A control clicked by hand between frames (the pointer, the console's `click`).
  void NoteClick(std::string path);
  // The console turned the gaze's head itself, beside the tracker (`head`, `gaze`).
  void NoteHeadTurnedByHand() { headByHand_ = true; }
  // A console command that ran: those that change a run by hand mark its replay.
  void NoteCommand(std::string_view name, const engine::CommandArgs& args);
  // After each frame, with its frame time.
  void FrameDone(double seconds);
  // A replay being played back is not recorded again.
  void SetPlayingBack(bool playingBack) { playingBack_ = playingBack; }

  bool recording() const { return replay_.has_value(); }
  // The replay under way, for tests.
  const std::optional<Replay>& replay() const { return replay_; }

 private:
  ReplayHeader StartHeader(const std::string& scene);
  ReplayFrame Frame(double seconds);
  void Finish(const ReplayResult& result);

  Game& game_;
  std::optional<Replay> replay_;
  RunOutcome outcome_;
  std::vector<std::string> clicks_;
  long headRevision_ = -1;
  bool headByHand_ = false;
  bool builtInAFrame_ = false;  // its first frame is the next one
  bool playingBack_ = false;
};

// Whether `scene` is a run whose replay is kept, and the level it plays (by its logical name).
std::optional<std::string> RunLevelOf(std::string_view scene);
// The source revision and the kind of build, as replays name it.
std::string ReplayBuildIdentity();
// FNV-1a over a file's bytes; 0 when it cannot be read.
std::uint64_t FileHash(const std::filesystem::path& file);

}  // namespace murk
