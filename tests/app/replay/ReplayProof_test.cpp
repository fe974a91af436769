/*
 * Checks which kept run's replay is sent as the proof of a score. Each row of a case table lists
 * the runs on a shelf and the score to prove; the test stores them through ReplayShelf, asks
 * ReplayProof for the proof and decodes the bytes that come back. A run's place in the list is
 * written as its seed, so the decoded seed tells which run was picked.
 */
#include "app/replay/ReplayProof.h"

#include <gtest/gtest.h>

#include <span>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "platform/TempFolder.h"
#include "progress/ReplayFile.h"
#include "progress/ScoreTables.h"

namespace murk::testing {
namespace {

struct KeptRun {
  const char* scene;
  bool won;
  std::int32_t score;
  bool changed;
};

struct ProofCase {
  const char* name;
  std::vector<KeptRun> kept;  // oldest first
  int table;
  std::int32_t value;
  int proof;  // the kept run whose replay goes with the score, by its place in `kept`; -1 none
  // True when a changed run alone reached the score: no replay goes with it, and the proof says
  // why.
  bool heldBack;
};

// In the first row runs 1 and 2 both reached 700, and the later one, 2, is expected. VR and Deaf
// runs count for the same table, so in the fifth row VR run 0 proves 650 although a changed Deaf
// run came after it.
const ProofCase kCases[] = {
    {"the newest run that reached it", {{"Main", true, 900, false}, {"Main", true, 700, false}, {"Main", true, 700, false}},
     kNormalScoring.table, 700, 2, false},
    {"a run on the other table", {{"Deaf", true, 700, false}}, kNormalScoring.table, 700, -1, false},
    {"a lost run", {{"VR", false, 0, false}}, kDeafScoring.table, 0, -1, false},
    {"only a changed run reached it", {{"Main", true, 700, false}, {"Main", true, 800, true}}, kNormalScoring.table, 800, -1,
     true},
    {"a changed run and the best reached it", {{"VR", true, 650, false}, {"Deaf", true, 650, true}}, kDeafScoring.table,
     650, 0, false},
    {"none kept reached it (a best kept before replays)", {{"Main", true, 700, false}}, kNormalScoring.table, 1200, -1,
     false},
};

class ReplayProofTest : public ::testing::TestWithParam<ProofCase> {};

TEST_P(ReplayProofTest, TheRunThatReachedTheScoreGoesWithIt) {
  const ProofCase& test = GetParam();
  TempFolder folder;
  const engine::Log log;
  ReplayShelf shelf(folder.path(), log);
  for (std::size_t at = 0; at < test.kept.size(); ++at) {
    Replay replay;
    replay.header.scene = test.kept[at].scene;
    replay.header.clock = engine::Clock().moment();
    replay.header.seed = at;
    replay.header.developer = test.kept[at].changed;
    replay.result = {.won = test.kept[at].won, .timeLeft = 1, .score = test.kept[at].score, .trophies = {}};
    shelf.Keep(replay, log);
  }
  const HttpPortal::ScoreProof proof = ReplayProof(shelf, test.table, test.value);
  EXPECT_EQ(proof.heldBack, test.heldBack);
  if (test.proof < 0) {
    EXPECT_EQ(proof.replay, "");
    return;
  }
  std::string problem;
  const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(proof.replay.data()), proof.replay.size());
  const std::optional<Replay> sent = DecodeReplay(bytes, problem);
  ASSERT_TRUE(sent) << problem;
  EXPECT_EQ(sent->header.seed, static_cast<std::uint64_t>(test.proof));
}

// Test names cannot hold spaces or brackets, so "a lost run" becomes a_lost_run.
INSTANTIATE_TEST_SUITE_P(Cases, ReplayProofTest, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name;
  for (const char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

}  // namespace
}  // namespace murk::testing
