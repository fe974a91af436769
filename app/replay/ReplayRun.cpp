/*
 * Plays a recorded run by feeding its frames to the game's own StepFrame. Restart puts the stored
 * numbers back and requests the scene; the callback set in the constructor then restores the
 * random source and the clock when that scene starts. Step advances one frame at a time and asks
 * outcome_ for a result until it has one.
 */
#include "app/replay/ReplayRun.h"

#include "app/Game.h"
#include "app/replay/RunRecorder.h"
#include "scenes/SceneAssets.h"

namespace murk {

ReplayRun::ReplayRun(Game& game, Replay replay) : game_(game), replay_(std::move(replay)) {
  for (const ReplayFrame& frame : replay_.frames) totalSeconds_ += frame.seconds;
  game_.recorder().SetPlayingBack(true);
  // The callback captures this, so the destructor has to clear it. With started_ it acts once per
  // Restart, and scenes of another name pass by untouched.
  game_.SetReplayStart([this](const std::string& name) {
    if (started_ || name != replay_.header.scene) return;
    started_ = true;
    engine::Engine& engine = game_.engine();
    if (!engine.random().RestoreState(replay_.header.randomState))
      engine.log().Error("replay: the random source's state cannot be read; the run plays from another");
    engine.clock().Restore(replay_.header.clock);
  });
  Restart();
}

ReplayRun::~ReplayRun() {
  game_.SetReplayStart(nullptr);
  game_.recorder().SetPlayingBack(false);
}

void ReplayRun::PutStoreBack() {
  Prefs& prefs = game_.prefs();
  // Emptied first, so keys written since the run began do not leak into the replay.
  prefs.DeleteAll();
  for (const StoredNumber& number : replay_.header.store) {
    if (number.isFloat)
      prefs.SetFloat(number.key, number.fraction);
    else
      prefs.SetInt(number.key, number.whole);
  }
}

void ReplayRun::Restart() {
  PutStoreBack();
  // Begin notes which trophies are already set, so it must come after the store is put back.
  outcome_.Begin(game_.prefs());
  reached_.reset();
  next_ = 0;
  playedSeconds_ = 0;
  started_ = false;
  game_.engine().scenes().RequestLoad(replay_.header.scene);
}

bool ReplayRun::Step() {
  if (finished()) return false;
  const ReplayFrame& frame = replay_.frames[next_++];
  game_.StepFrame(frame);
  playedSeconds_ += frame.seconds;
  if (engine::Scene* scene = game_.engine().scenes().active(); scene && !reached_)
    reached_ = outcome_.AfterFrame(*scene, game_.prefs());
  return true;
}

Options ReplayOptions(const Replay& replay, Options base, const std::filesystem::path& dataDir) {
  Options options;
  options.headless = base.headless;
  options.dataDir = dataDir;
  options.storeInMemory = true;
  options.seed = replay.header.seed;
  options.platform = replay.header.platform <= static_cast<std::uint8_t>(PlatformKind::Web)
                         ? static_cast<PlatformKind>(replay.header.platform)
                         : PlatformKind::Desktop;
  options.portal = "offline";
  // A run on its scene's usual level needs no override. A "Main" run played on "deaf" sets
  // levels["main"] to "deaf".
  if (const std::optional<std::string> level = RunLevelOf(replay.header.scene); level && *level != replay.header.level)
    options.levels[*level] = replay.header.level;
  return options;
}

std::string ReplayMismatch(const Replay& replay) {
  const std::optional<std::string> level = RunLevelOf(replay.header.scene);
  if (!level) return "the replay's scene \"" + replay.header.scene + "\" is no run";
  const SceneAssets assets{AssetRoot(), {}};
  const std::filesystem::path file = LevelFile(assets, replay.header.level);
  // The name is tested first, so one holding a slash or a dot is refused before FileHash opens the
  // file.
  if (replay.header.level.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-") !=
          std::string::npos ||
      FileHash(file) != replay.header.levelHash)
    return "the level \"" + replay.header.level + "\" this build has is not the one the run was played in";
  return {};
}

}  // namespace murk
