/*
 * Drives a frame script through hand-made window frames and checks which of its lines run in which
 * frame. Loaded lines go to a console whose `note` handler records them, while `frames` and `run`
 * call back into the script to hold the lines after them. Each simulated frame first runs what is
 * due and then reports its length, so a wait set during a frame already counts that frame.
 */
#include "app/window/FrameScript.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/console/Console.h"
#include "support/GameHarness.h"

namespace {

// A console whose `note` lines are recorded as they run, with `frames` and `run` waiting on the script.
class FrameScriptTest : public ::testing::Test {
 protected:
  FrameScriptTest() {
    console_.Add({"note", "note TEXT", "", [this](const engine::CommandArgs& args) { ran_.push_back(args.rest()); }});
    console_.Add({"frames", "frames N", "", [this](const engine::CommandArgs& args) { script_.WaitFrames(args.Int(0)); }});
    console_.Add({"run", "run S", "", [this](const engine::CommandArgs& args) { script_.WaitSeconds(args.Number(0)); }});
  }
  // One frame of the window: the due lines, then the frame shown.
  void Frame(double seconds = 1.0 / 60) {
    // The flag is read through a callback, so a `quit` line can stop the lines due after it in the
    // same frame.
    script_.RunDue([this] { return quit_; });
    script_.FrameDone(seconds);
  }

  std::vector<std::string> printed_;
  murk::Console console_{[this](std::string_view line) { printed_.emplace_back(line); }};
  // Built from `console_`, so it has to be declared after it.
  murk::FrameScript script_{console_};
  std::vector<std::string> ran_;
  bool quit_ = false;
};

TEST_F(FrameScriptTest, LinesAfterAWaitHoldForExactlyThatManyFrames) {
  script_.Load({"note a", "frames 2", "note b", "frames 0", "note c"}, {});
  Frame();
  EXPECT_EQ(ran_, std::vector<std::string>{"a"});
  Frame();
  EXPECT_EQ(ran_, std::vector<std::string>{"a"}) << "the second of the two frames";
  Frame();
  EXPECT_EQ(ran_, (std::vector<std::string>{"a", "b", "c"})) << "frames 0 waits for nothing";
  EXPECT_TRUE(script_.finished());
}

TEST_F(FrameScriptTest, RunWaitsForRealTimeWhateverTheFrameRate) {
  script_.Load({"run 0.5", "note after"}, {});
  // Two frames make 0.4 s, short of 0.5; the third reaches 0.6, but only after its lines were due,
  // so the note runs in the fourth.
  Frame(0.2);
  Frame(0.2);
  EXPECT_TRUE(ran_.empty());
  EXPECT_FALSE(script_.finished());
  Frame(0.2);
  Frame(0.2);
  EXPECT_EQ(ran_, std::vector<std::string>{"after"});
}

TEST_F(FrameScriptTest, CommandsComeFirstThenScriptsInOrderAndAMissingScriptIsReported) {
  const auto dir = murk::testing::FreshTempDir("frame-script");
  const auto first = dir / "first.cfg";
  const auto second = dir / "second.cfg";
  std::ofstream(first) << "note one\n# a comment\nframes 1\nnote two\n";
  std::ofstream(second) << "note three\n";
  script_.Load({"note start"}, {first.string(), (dir / "missing.cfg").string(), second.string()});
  EXPECT_TRUE(console_.failed());
  ASSERT_FALSE(printed_.empty());
  EXPECT_NE(printed_.back().find("cannot read the script"), std::string::npos) << printed_.back();
  // The first frame runs "start" and "one" and stops at `frames 1`; the second runs "two" and goes
  // straight on into the next script.
  Frame();
  Frame();
  EXPECT_EQ(ran_, (std::vector<std::string>{"start", "one", "two", "three"}));
  std::filesystem::remove_all(dir);
}

TEST_F(FrameScriptTest, NothingMoreRunsOnceTheGameQuits) {
  console_.Add({"quit", "quit", "", [this](const engine::CommandArgs&) { quit_ = true; }});
  script_.Load({"note a", "quit", "note b"}, {});
  Frame();
  EXPECT_EQ(ran_, std::vector<std::string>{"a"});
}

}  // namespace
