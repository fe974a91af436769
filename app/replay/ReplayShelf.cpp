/*
 * Keeps finished runs as files in one folder and hands them to a watcher. Keep writes a run under
 * a name that encodes its moment and result, trims the oldest and then updates the table's best.
 * The names serve as an index: LastRuns sorts by them, and NameOf reads a result back without
 * opening the file. The order and spelling that NewRunFile writes must therefore stay in step with
 * what NameOf parses.
 */
#include "app/replay/ReplayShelf.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <span>
#include <sstream>

#include "app/replay/ReplayRun.h"
#include "engine/core/Log.h"
#include "progress/ReplayFile.h"
#include "progress/ScoreTables.h"

namespace murk {
namespace {

constexpr std::string_view kRunPrefix = "run-";
constexpr std::string_view kExtension = ".mrpl";

bool IsReplayNamed(const std::filesystem::path& file, std::string_view prefix) {
  const std::string name = file.filename().string();
  return name.starts_with(prefix) && name.ends_with(kExtension);
}

// Errors go into a code and throw nothing, so a folder that cannot be opened gives an empty list.
// The order is whatever the file system returns; callers that need one sort it themselves.
std::vector<std::filesystem::path> FilesNamed(const std::filesystem::path& folder, std::string_view prefix) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
    if (entry->is_regular_file(error) && IsReplayNamed(entry->path(), prefix)) files.push_back(entry->path());
  return files;
}

bool Write(const std::filesystem::path& file, const Replay& replay, const engine::Log& log) {
  const std::string problem = WriteReplayFile(file, replay);
  if (!problem.empty()) log.Error("replay: cannot keep " + file.string() + ": " + problem);
  return problem.empty();
}

}  // namespace

std::string ScoreTableOf(const std::string& scene) { return scene == "Main" ? "normal" : "deaf"; }

int PortalTableOf(const std::string& scene) {
  return ScoreTableOf(scene) == "normal" ? kNormalScoring.table : kDeafScoring.table;
}

void ReplayShelf::Keep(const Replay& replay, const engine::Log& log) const {
  const std::filesystem::path file = NewRunFile(replay);
  Write(file, replay, log);
  // Listed after the write, so the new run counts too: with 20 kept before, the list now has 21
  // and the file at index 20, the oldest, goes.
  std::vector<std::filesystem::path> runs = LastRuns();
  std::error_code error;
  for (std::size_t i = kLastRuns; i < runs.size(); ++i) std::filesystem::remove(runs[i], error);
  KeepIfBest(replay, log);
}

// An equal score leaves the earlier best in place. A best file that is missing or cannot be read
// counts as none, so the new run takes its place.
void ReplayShelf::KeepIfBest(const Replay& replay, const engine::Log& log) const {
  if (!replay.result.won || replay.header.developer) return;
  const std::filesystem::path best = folder_ / ("best-" + ScoreTableOf(replay.header.scene) + std::string(kExtension));
  std::string problem;
  if (const std::optional<Replay> kept = ReadReplayFile(best, problem); kept && kept->result.score >= replay.result.score)
    return;
  Write(best, replay, log);
}

std::filesystem::path ReplayShelf::NewRunFile(const Replay& replay) const {
  // Named after the moment first, so names sort as the runs came; two runs in one millisecond take
  // the next. What the run reached follows, so a score post finds its run without opening any other.
  auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::system_clock::now().time_since_epoch()).count();
  const std::string reached = "-" + ScoreTableOf(replay.header.scene) + (replay.result.won ? "-won-" : "-lost-") +
                              std::to_string(replay.result.score) + (replay.header.developer ? "-changed" : "");
  std::error_code error;
  for (;; ++millis) {
    char moment[24];
    // Padded with zeros to 15 digits, so that comparing names as text gives the same order as
    // comparing times.
    std::snprintf(moment, sizeof moment, "%015lld", static_cast<long long>(millis));
    const std::string name = std::string(kRunPrefix) + moment + reached + std::string(kExtension);
    if (!std::filesystem::exists(folder_ / name, error)) return folder_ / name;
  }
}

// Splits what lies between prefix and extension at the dashes. A won "Main" run of 1200 points
// gives the moment, "normal", "won" and "1200"; a fifth part must be "changed". Any other shape
// gives nothing.
std::optional<KeptRunName> ReplayShelf::NameOf(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  if (!IsReplayNamed(file, kRunPrefix)) return std::nullopt;
  // The name check above has to come first: it ensures that prefix and extension are both present,
  // so the length computed here cannot wrap below zero.
  std::istringstream words(name.substr(kRunPrefix.size(), name.size() - kRunPrefix.size() - kExtension.size()));
  std::vector<std::string> parts;
  for (std::string part; std::getline(words, part, '-');) parts.push_back(part);
  if (parts.size() < 4 || parts.size() > 5 || (parts[2] != "won" && parts[2] != "lost")) return std::nullopt;
  KeptRunName run{.table = parts[1], .won = parts[2] == "won"};
  const auto [end, failed] = std::from_chars(parts[3].data(), parts[3].data() + parts[3].size(), run.score);
  // The number must fill its part: "12x" stops early at the x, and a value too large for 32 bits
  // sets an error.
  if (failed != std::errc() || end != parts[3].data() + parts[3].size()) return std::nullopt;
  if (parts.size() == 5 && parts[4] != "changed") return std::nullopt;
  run.changed = parts.size() == 5;
  return run;
}

std::vector<std::filesystem::path> ReplayShelf::LastRuns() const {
  std::vector<std::filesystem::path> runs = FilesNamed(folder_, kRunPrefix);
  // Descending order puts the newest first, which Keep, WatchLast and ReplayProof rely on.
  std::sort(runs.begin(), runs.end(), std::greater<>());
  return runs;
}

std::optional<std::filesystem::path> ReplayShelf::Best(const std::string& table) const {
  const std::filesystem::path best = folder_ / ("best-" + table + std::string(kExtension));
  std::error_code error;
  if (!std::filesystem::is_regular_file(best, error)) return std::nullopt;
  return best;
}

bool ReplayShelf::WatchLast() {
  const std::vector<std::filesystem::path> runs = LastRuns();
  if (runs.empty() || !watcher_) return false;
  watcher_(runs.front());
  return true;
}

bool ReplayShelf::WatchBest(std::string_view table) {
  const std::optional<std::filesystem::path> best = Best(std::string(table));
  if (!best || !watcher_) return false;
  watcher_(*best);
  return true;
}

// Decoding and the level comparison both come before the write, so a refused replay leaves the
// file watched before as it was.
bool ReplayShelf::WatchReplay(std::string_view bytes) {
  std::string problem;
  const std::optional<Replay> replay =
      DecodeReplay(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), problem);
  if (replay) problem = ReplayMismatch(*replay);
  if (!problem.empty()) {
    log_.Error("replay: the replay to watch cannot be played here: " + problem);
    return false;
  }
  // Without the run prefix this file stays out of LastRuns, so it is neither trimmed nor taken as
  // proof of a score.
  const std::filesystem::path file = folder_ / ("watching" + std::string(kExtension));
  return watcher_ && Write(file, *replay, log_) && watcher_(file);
}

void ReplayShelf::EraseAll() {
  std::error_code error;
  // An empty prefix matches each name with the replay extension, so the runs, the bests and the
  // watched replay go, and other files stay.
  for (const std::filesystem::path& file : FilesNamed(folder_, "")) std::filesystem::remove(file, error);
}

}  // namespace murk
