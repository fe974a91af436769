#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/KeptRuns.h"
#include "progress/Replay.h"

namespace engine {
class Log;
}

namespace murk {

// What a kept run's file name says of it: its score table, whether it was won, its score, and
// whether a developer command changed it.
struct KeptRunName {
  std::string table;
  bool won = false;
  std::int32_t score = 0;
  bool changed = false;
};

// The data folder's replays/: the last kLastRuns runs, each in a file of its own named after the
// moment it was kept and what it reached, and the best won run of each score table (the normal one, the deaf and VR one)
// that no developer command changed.
class ReplayShelf : public KeptRuns {
 public:
  static constexpr std::size_t kLastRuns = 20;

  ReplayShelf(std::filesystem::path folder, const engine::Log& log) : folder_(std::move(folder)), log_(log) {}

  // Writes the replay whole (a run that ends mid-write leaves the file it replaces), drops the
  // oldest beyond the last runs, and keeps it as its table's best when it beats the best kept.
  void Keep(const Replay& replay, const engine::Log& log) const;
  // The last runs, newest first.
  std::vector<std::filesystem::path> LastRuns() const;
  // The best run kept of a table ("normal", "deaf"), when there is one.
  std::optional<std::filesystem::path> Best(const std::string& table) const;
  // Every replay kept goes (the menu's erase-all).
  void EraseAll() override;
  // Handed to `watcher` (which shows it in a window of its own).
  bool WatchLast() override;
  bool WatchBest(std::string_view table) override;
  // Kept as the one replay being watched (replacing the one before), then handed to `watcher`; false
  // when it could not show it either.
  bool WatchReplay(std::string_view bytes) override;
  // `watcher` says whether it could show the replay (not where no window can be opened).
  void SetWatcher(std::function<bool(const std::filesystem::path&)> watcher) { watcher_ = std::move(watcher); }

  const std::filesystem::path& folder() const { return folder_; }

  // What a last run's file name says of it; nothing for a name the shelf did not give.
  static std::optional<KeptRunName> NameOf(const std::filesystem::path& file);

 private:
  std::filesystem::path NewRunFile(const Replay& replay) const;
  void KeepIfBest(const Replay& replay, const engine::Log& log) const;

  std::filesystem::path folder_;
  const engine::Log& log_;
  std::function<bool(const std::filesystem::path&)> watcher_;
};

// The score table a run scene's runs count in: "normal" for "Main", "deaf" for "Deaf" and "VR".
std::string ScoreTableOf(const std::string& scene);
// That table's id on the portal.
int PortalTableOf(const std::string& scene);

}  // namespace murk
