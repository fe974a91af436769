#include "app/replay/ReplayProof.h"

#include <fstream>
#include <iterator>

#include "progress/ReplayFile.h"
#include "progress/ScoreTables.h"

namespace murk {
namespace {

bool Proves(const std::filesystem::path& file, int table, std::int32_t value) {
  std::string problem;
  const std::optional<Replay> replay = ReadReplayFile(file, problem);
  if (!replay || replay->header.developer || !replay->result.won || replay->result.score != value) return false;
  const int runsTable = ScoreTableOf(replay->header.scene) == "normal" ? kNormalScoring.table : kDeafScoring.table;
  return runsTable == table;
}

std::string BytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::string ReplayProof(const ReplayShelf& shelf, int table, std::int32_t value) {
  std::vector<std::filesystem::path> candidates = shelf.LastRuns();
  if (const auto best = shelf.Best(table == kNormalScoring.table ? "normal" : "deaf")) candidates.push_back(*best);
  for (const auto& file : candidates)
    if (Proves(file, table, value)) return BytesOf(file);
  return "";
}

}  // namespace murk
