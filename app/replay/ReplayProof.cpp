/*
 * Finds the replay bytes that back a score by matching the names of the last runs, newest first,
 * then falls back to decoding the table's best file.
 */
#include "app/replay/ReplayProof.h"

#include <fstream>
#include <iterator>

#include "progress/ReplayFile.h"
#include "progress/ScoreTables.h"

namespace murk {
namespace {

// The best file's name tells its table but no score, so the replay itself is read; one that fails
// to decode proves nothing.
bool Proves(const std::filesystem::path& file, int table, std::int32_t value) {
  std::string problem;
  const std::optional<Replay> replay = ReadReplayFile(file, problem);
  if (!replay || replay->header.developer || !replay->result.won || replay->result.score != value) return false;
  return PortalTableOf(replay->header.scene) == table;
}

std::string BytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

HttpPortal::ScoreProof ReplayProof(const ReplayShelf& shelf, int table, std::int32_t value) {
  const std::string tableName = table == kNormalScoring.table ? "normal" : "deaf";
  bool changedRunReachedIt = false;
  for (const std::filesystem::path& file : shelf.LastRuns()) {
    const std::optional<KeptRunName> run = ReplayShelf::NameOf(file);
    if (!run || !run->won || run->table != tableName || run->score != value) continue;
    if (!run->changed) return {.replay = BytesOf(file)};
    // The search goes on, since an older unchanged run with the same score may follow and serve as
    // proof after all.
    changedRunReachedIt = true;
  }
  if (const auto best = shelf.Best(tableName); best && Proves(*best, table, value)) return {.replay = BytesOf(*best)};
  return {.heldBack = changedRunReachedIt};
}

}  // namespace murk
