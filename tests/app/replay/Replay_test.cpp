/*
 * Plays whole runs through a GameHarness and checks the replays they leave behind. Most tests
 * follow one path: a bot or console commands play a run, the game's recorder and ReplayShelf keep
 * it as a file, and the file is then read back, altered or handed to the real executable with
 * --verify. Verification replays the recorded input in a separate process and reports the outcome
 * it reached beside the recorded one. The remaining checks cover which runs the shelf keeps,
 * marks, refuses and erases.
 */
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/replay/ReplayShelf.h"
#include "progress/ReplayFile.h"
#include "support/GameHarness.h"
#include "support/Processes.h"
#include "support/RunBot.h"

namespace murk {
namespace {

using testing::GameHarness;
using testing::kModeRuns;
using testing::ModeRun;
using testing::PlayedReplay;
using testing::RunPlan;

struct Verified {
  int exitCode;
  nlohmann::json report;
};

// What `murkhalls --verify FILE` prints and answers.
Verified Verify(const std::filesystem::path& file) {
  int exitCode = -1;
  const std::string output = testing::CaptureOutput(std::string(MURK_EXECUTABLE) + " --verify " + file.string(), exitCode);
  // Parsing without exceptions turns output that is not JSON into a discarded value, so the exit
  // code and the broken report both get back to the test.
  return {exitCode, nlohmann::json::parse(output, nullptr, false)};
}

TEST(ReplayTest, AWonAndALostRunOfEachModeVerifyWithTheirOutcome) {
  for (const ModeRun& mode : kModeRuns) {
    GameHarness harness({"--level", mode.level, "--seed", "5"});
    const std::filesystem::path file = PlayedReplay(harness, mode);
    const Verified verified = Verify(file);
    EXPECT_EQ(verified.exitCode, 0) << mode.name << ": " << verified.report.dump();
    EXPECT_EQ(verified.report.value("matches", false), true) << mode.name;
    EXPECT_EQ(verified.report["reached"]["won"], mode.plan == RunPlan::Win) << mode.name;
    // The whole outcome is compared here, not just whether the run was won.
    EXPECT_EQ(verified.report["reached"], verified.report["recorded"]) << mode.name;
    EXPECT_EQ(verified.report["table"], std::string(mode.scene) == "Main" ? 0 : 583379) << mode.name << ": the portal's table";
  }
}

// One byte of one frame's look changed (the sign of a turn): the run goes elsewhere, and the
// verification says so and fails.
TEST(ReplayTest, AReplayWithOneInputByteChangedReachesAnotherOutcome) {
  GameHarness harness({"--level", "main=open_room", "--seed", "5"});
  const std::filesystem::path file = PlayedReplay(harness, kModeRuns[0]);
  std::string problem;
  std::optional<Replay> replay = ReadReplayFile(file, problem);
  ASSERT_TRUE(replay) << problem;
  // A turn of real size is needed: flipping the sign of a zero or a tiny reading could leave the
  // run's outcome as it was.
  const auto turning = std::find_if(replay->frames.begin(), replay->frames.end(), [](const ReplayFrame& frame) {
    return std::abs(frame.input.axes[2].value) > 1;  // "Mouse X", a turn of more than a few degrees
  });
  ASSERT_NE(turning, replay->frames.end());
  // The axis keeps its reading twice, as value and as raw, and both are turned round so that the
  // frame stays consistent with itself.
  for (float* reading : {&turning->input.axes[2].value, &turning->input.axes[2].raw}) {
    unsigned char bytes[4];
    std::memcpy(bytes, reading, 4);
    // On a little-endian machine the last byte of a float holds its sign bit, so 2.5 becomes -2.5
    // and the size of the turn is kept.
    bytes[3] ^= 0x80;
    std::memcpy(reading, bytes, 4);
  }
  const std::filesystem::path changed = harness.dataDir() / "changed.mrpl";
  ASSERT_EQ(WriteReplayFile(changed, *replay), "");
  const Verified verified = Verify(changed);
  EXPECT_EQ(verified.exitCode, 1);
  EXPECT_EQ(verified.report["matches"], false);
  EXPECT_NE(verified.report["reached"], verified.report["recorded"]) << verified.report.dump();
}

TEST(ReplayTest, DeveloperCommandsMarkTheRunsReplayAndInputDoesNot) {
  const struct {
    const char* line;
    bool marks;
  } kCommands[] = {
      {"teleport 11 1 11", true}, {"teleport exit 2", true}, {"spawn phantom", true},    {"timer 100", true},
      {"timescale 2", true},      {"face away", true},       {"look 30 0", true},        {"prefs set Lost 3 int", true},
      {"prefs clear", true},      {"settings set FieldOfView 80", true},                 {"mouse 20 0", false},
      {"axis Vertical 1", false}, {"press Run", false},      {"state", false},           {"prefs get Lost", false},
      {"settings list", false},   {"key 26 down", false},
  };
  // Each command gets a game of its own, since a mark left by an earlier command would stay on the
  // run and hide one that does not mark.
  for (const auto& command : kCommands) {
    GameHarness harness({"--level", "main=open_room"});
    // By 30 s the exit and the creature stand, for the commands that need them.
    harness.Run({"prefs set Intro 1 int", "prefs set Difficulty 1 int", "scene Main", "run 30"});
    harness.RunLine(command.line);
    // A command that failed would leave the run unmarked and pass for one of the harmless ones, so
    // it has to succeed first.
    ASSERT_FALSE(harness.game().console().failed()) << command.line << ": " << harness.output().back();
    harness.Run("frames 1");
    ASSERT_TRUE(harness.game().recorder().replay()) << command.line;
    EXPECT_EQ(harness.game().recorder().replay()->header.developer, command.marks) << command.line;
  }
}

// A marked run is kept and plays back, says so when verified, and never becomes a table's best.
TEST(ReplayTest, AMarkedRunIsKeptButNeverTheBest) {
  GameHarness harness({"--level", "main=open_room"});
  // The teleport puts the body at the exit, and the two frames after it let the game end the run
  // as a win. That gives a won run with a mark, the case where a best could wrongly be taken.
  harness.Run({"prefs set Intro 1 int", "prefs set Difficulty 1 int", "scene Main", "run 8", "teleport exit 1",
               "frames 2"});
  ASSERT_EQ(harness.game().replays().LastRuns().size(), 1u);
  EXPECT_FALSE(harness.game().replays().Best("normal"));
  const Verified verified = Verify(harness.game().replays().LastRuns().front());
  EXPECT_EQ(verified.report["developer"], true);
  EXPECT_EQ(verified.report["recorded"]["won"], true);
}

TEST(ReplayTest, TheLastTwentyRunsAndEachTablesBestAreKept) {
  GameHarness harness({"--level", "main=open_room", "--seed", "5"});
  PlayedReplay(harness, kModeRuns[0]);
  const std::filesystem::path best = *harness.game().replays().Best("normal");
  std::string problem;
  Replay lost = *ReadReplayFile(best, problem);
  // The won replay is reused with its result overwritten: not won, no time left, score 0, no
  // trophies. Its frames no longer fit that result, which does not matter here because nothing
  // replays them.
  lost.result = {false, 0, 0, {}};
  ReplayShelf& shelf = harness.game().replays();
  // With the win before them, these 22 make 23 runs, more than the list holds. The win is the
  // oldest, yet it must still be found as the table's best after newer runs have filled the list.
  for (int i = 0; i < 22; ++i) shelf.Keep(lost, harness.game().engine().log());
  EXPECT_EQ(shelf.LastRuns().size(), ReplayShelf::kLastRuns);
  ASSERT_TRUE(shelf.Best("normal"));
  EXPECT_TRUE(ReadReplayFile(*shelf.Best("normal"), problem)->result.won);
  EXPECT_FALSE(shelf.Best("deaf"));
}

TEST(ReplayTest, TheSettingTurnsRecordingOffAndEraseAllRemovesTheReplays) {
  GameHarness harness({"--level", "main=open_room", "--seed", "5"});
  harness.Run("settings set RecordReplays 0");
  harness.Run({"prefs set Intro 1 int", "prefs set Difficulty 1 int", "scene Main"});
  // The run is played to a win, so the empty shelf below comes from the setting and not from a run
  // that never ended.
  ASSERT_TRUE(testing::PlayRun(harness, RunPlan::Win));
  EXPECT_TRUE(harness.game().replays().LastRuns().empty());
  harness.Run("settings set RecordReplays 1");
  // There has to be a best on the shelf before erasing, or the empty shelf at the end would prove
  // nothing.
  PlayedReplay(harness, kModeRuns[0]);
  ASSERT_TRUE(harness.game().replays().Best("normal"));
  // Erasing goes through the menu as a player does it, with the second click confirming the first.
  harness.Run({"scene Menu", "frames 1", "click eraseButton", "click eraseConfirmButton"});
  EXPECT_TRUE(harness.game().replays().LastRuns().empty());
  EXPECT_FALSE(harness.game().replays().Best("normal"));
}

// A replay from elsewhere (a score table row's) is watched as a kept one is, from a file of its own
// that the next one replaces and erase-all removes; bytes that are not a replay this build plays are
// refused with the reason logged, and so is a replay where no window can show it.
TEST(ReplayTest, AReplayFromElsewhereIsWatchedAsAKeptOne) {
  GameHarness harness({"--level", "main=open_room", "--seed", "5"});
  const std::filesystem::path played = PlayedReplay(harness, kModeRuns[0]);
  std::ifstream in(played, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ReplayShelf& shelf = harness.game().replays();
  std::vector<std::filesystem::path> watched;
  bool shows = true;
  // Stands in for the window that would show the replay: it notes the file it is given, and its
  // answer decides whether WatchReplay succeeds.
  shelf.SetWatcher([&](const std::filesystem::path& file) {
    watched.push_back(file);
    return shows;
  });
  ASSERT_TRUE(shelf.WatchReplay(bytes));
  ASSERT_EQ(watched.size(), 1u);
  std::string problem;
  EXPECT_EQ(ReadReplayFile(watched[0], problem)->frames.size(), ReadReplayFile(played, problem)->frames.size());
  EXPECT_EQ(shelf.LastRuns().size(), 1u) << "not one of the player's runs";

  Replay otherLevel = *ReadReplayFile(played, problem);
  // One flipped bit in the level's hash leaves a replay that is well formed but belongs to another
  // level.
  otherLevel.header.levelHash ^= 1;
  const std::vector<std::uint8_t> encoded = EncodeReplay(otherLevel);
  // The first of these is cut in half and fails as a file; the second is a whole replay and is
  // refused for its level.
  for (const std::string& refused : {bytes.substr(0, bytes.size() / 2), std::string(encoded.begin(), encoded.end())})
    EXPECT_FALSE(shelf.WatchReplay(refused));
  // The count is still 1, so neither refused replay got as far as the watcher.
  EXPECT_EQ(watched.size(), 1u);
  // From here the watcher turns replays down, and the same bytes that were accepted above are now
  // refused.
  shows = false;
  EXPECT_FALSE(shelf.WatchReplay(bytes));
  EXPECT_GE(std::count_if(harness.output().begin(), harness.output().end(), [](const std::string& line) {
              return line.starts_with("error: replay: the replay to watch cannot be played here: ");
            }),
            2);
  shelf.EraseAll();
  EXPECT_FALSE(std::filesystem::exists(watched[0]));
}

}  // namespace
}  // namespace murk
