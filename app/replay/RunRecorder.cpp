/*
 * Builds a replay while the game runs. SceneBuilding captures the starting state, the Note calls
 * gather what happens between frames, and FrameDone turns each frame into a ReplayFrame. When
 * outcome_ reports a result, Finish hands the replay to the shelf and recording stops. An empty
 * replay_ means nothing is being recorded, and the clicks, commands and frames that arrive then
 * are dropped.
 */
#include "app/replay/RunRecorder.h"

#include <array>
#include <fstream>
#include <utility>

#include "app/Game.h"
#include "app/replay/ReplayShelf.h"
#include "platform/HeadTracker.h"
#include "platform/VrDisplay.h"
#include "progress/Keys.h"
#include "progress/PlayerSettings.h"
#include "scenes/SceneAssets.h"

namespace murk {
namespace {

struct RunScene {
  std::string_view scene;
  std::string_view level;
};
// "VR" plays the same level as "deaf", so a change to that level's file affects replays of both
// scenes.
constexpr std::array kRunScenes{RunScene{"Main", "main"}, RunScene{"Deaf", "deaf"}, RunScene{"VR", "deaf"}};

// What changes a run by hand; `prefs` and `settings` only when they write.
bool ChangesTheRun(std::string_view name, const engine::CommandArgs& args) {
  static constexpr std::array kByHand{"teleport", "spawn", "timer", "timescale", "face", "look"};
  for (std::string_view command : kByHand)
    if (name == command) return true;
  // Other first words, or none, leave the run unmarked.
  if (name == "prefs" && args.size() > 0) return args.Word(0) == "set" || args.Word(0) == "clear";
  if (name == "settings" && args.size() > 0) return args.Word(0) == "set" || args.Word(0) == "reset-controls";
  return false;
}

// Entries that hold neither a 32-bit integer nor a float are left out, so a replay does not bring
// them back.
std::vector<StoredNumber> StoredNumbers(const Prefs& prefs) {
  std::vector<StoredNumber> numbers;
  for (const PrefEntry& entry : prefs.List()) {
    if (const auto* whole = std::get_if<std::int32_t>(&entry.value))
      numbers.push_back({entry.key, false, *whole, 0});
    else if (const auto* fraction = std::get_if<float>(&entry.value))
      numbers.push_back({entry.key, true, 0, *fraction});
  }
  return numbers;
}

}  // namespace

std::optional<std::string> RunLevelOf(std::string_view scene) {
  for (const RunScene& run : kRunScenes)
    if (run.scene == scene) return std::string(run.level);
  return std::nullopt;
}

std::string ReplayBuildIdentity() {
#ifdef __EMSCRIPTEN__
  constexpr std::string_view kKind = "web";
#else
  constexpr std::string_view kKind = "desktop";
#endif
  return std::string(MURK_SOURCE_REVISION) + " " + std::string(kKind);
}

// The product wraps at 64 bits, as unsigned arithmetic does. An empty file returns the starting
// value, which tells it apart from an unreadable one.
std::uint64_t FileHash(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return 0;
  std::uint64_t hash = 0xcbf29ce484222325ull;
  char byte;
  while (in.get(byte)) hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3ull;
  return hash;
}

void RunRecorder::SceneBuilding(const std::string& name) {
  // Dropped before any check, so a run left halfway is not kept, whatever scene comes next.
  replay_.reset();
  clicks_.clear();
  headRevision_ = -1;
  headByHand_ = false;
  if (playingBack_ || !RunLevelOf(name) || !PlayerSettingOn(game_.prefs(), keys::kRecordReplays)) return;
  replay_.emplace();
  replay_->header = StartHeader(name);
  // A scene built inside a frame still gets that frame's FrameDone, although the frame began
  // before the run. The flag makes FrameDone skip it; a scene built between frames has its first
  // frame recorded.
  builtInAFrame_ = game_.steppingEngine();
  outcome_.Begin(game_.prefs());
}

ReplayHeader RunRecorder::StartHeader(const std::string& scene) {
  const Options& options = game_.options();
  const SceneAssets assets{AssetRoot(), options.levels};
  ReplayHeader header;
  header.build = ReplayBuildIdentity();
  header.scene = scene;
  // The dereference relies on SceneBuilding having checked that the scene is a run.
  header.level = PlayedLevel(assets, *RunLevelOf(scene));
  header.levelHash = FileHash(LevelFile(assets, header.level));
  header.platform = static_cast<std::uint8_t>(game_.host().app.platform());
  header.difficulty = game_.prefs().GetInt(keys::kDifficulty);
  header.seed = options.seed.value_or(0);
  engine::Engine& engine = game_.engine();
  // Saved before the scene is built, because building may already draw from it; ReplayRun restores
  // it at the matching moment.
  header.randomState = engine.random().SavedState();
  header.clock = engine.clock().moment();
  header.store = StoredNumbers(game_.prefs());
  for (const engine::AxisSetting& axis : engine.input().settings().axes) header.axes.push_back(axis.name);
  for (const engine::ButtonSetting& button : engine.input().settings().buttons) header.buttons.push_back(button.name);
  return header;
}

void RunRecorder::NoteClick(std::string path) {
  if (replay_) clicks_.push_back(std::move(path));
}

void RunRecorder::NoteCommand(std::string_view name, const engine::CommandArgs& args) {
  if (replay_ && ChangesTheRun(name, args)) replay_->header.developer = true;
}

ReplayFrame RunRecorder::Frame(double seconds) {
  ReplayFrame frame;
  frame.seconds = seconds;
  frame.input = game_.engine().input().reading();
  const HeadTracker& head = game_.host().vr.head();
  // The orientation is stored just when the revision differs from the last one seen. SceneBuilding
  // resets that to -1, so the first frame carries the head's starting pose.
  frame.headMoved = head.revision() != headRevision_;
  headRevision_ = head.revision();
  if (frame.headMoved) frame.head = head.orientation();
  // The exchange clears the mark even when the head's revision did not change, so it cannot carry
  // over to a later frame.
  frame.headByHand = std::exchange(headByHand_, false) && frame.headMoved;
  frame.clicks = std::move(clicks_);
  // A moved-from vector has no guaranteed content, so it is cleared before new clicks are
  // gathered.
  clicks_.clear();
  return frame;
}

void RunRecorder::FrameDone(double seconds) {
  if (!replay_) return;
  if (builtInAFrame_) {
    builtInAFrame_ = false;
    return;
  }
  // Added before the outcome is asked for, so the frame that ends the run is part of the replay.
  replay_->frames.push_back(Frame(seconds));
  engine::Scene* scene = game_.engine().scenes().active();
  if (!scene) return;
  if (const std::optional<ReplayResult> result = outcome_.AfterFrame(*scene, game_.prefs())) Finish(*result);
}

void RunRecorder::Finish(const ReplayResult& result) {
  replay_->result = result;
  game_.replays().Keep(*replay_, game_.engine().log());
  // Reset after the shelf has written it; later frames of the same scene then find nothing to
  // record.
  replay_.reset();
}

}  // namespace murk
