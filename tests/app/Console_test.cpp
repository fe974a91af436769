/*
 * Feeds command lines to the game's console and checks what comes back: the printed lines, the
 * console's failed flag, the JSON that `state` prints, and the exit code. Most tests hold the game
 * in their own process through GameHarness, or MainRun when a run must be under way, and look past
 * the text into its clock, prefs, portal and input. The executable tests start the built program
 * through a shell with a fresh data folder, which they delete at the end. Two classes are also
 * driven on their own: Console for the lines it keeps, ScriptFile for reading scripts.
 */
#include <cstdio>
#include <fstream>
#include <utility>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/console/ScriptFile.h"
#include "platform/Prefs.h"
#include "platform/Portal.h"
#include "support/GameHarness.h"
#include "support/MainRun.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using murk::testing::GameHarness;
using Lines = std::vector<std::string>;

// The three `prefs set` lines print nothing, so the five expected lines are two from `get` and
// three from `list`. Quotes make "two words" a single argument. Asking for a key that is not
// stored prints an answer but does not count as a failure.
TEST(ConsoleTest, PrefsSetGetListClear) {
  GameHarness harness;
  EXPECT_THAT(harness.Run({"prefs set Difficulty 3 int", "prefs set MouseSensitivity 0.25 float",
                           "prefs set NewsKey \"two words\" text", "prefs get Difficulty", "prefs get Nothing",
                           "prefs list"}),
              ElementsAre("Difficulty = 3 (int)", "Nothing is not stored", "Difficulty = 3 (int)",
                          "MouseSensitivity = 0.25 (float)", "NewsKey = \"two words\" (text)"));
  EXPECT_TRUE(harness.Run({"prefs clear", "prefs list"}).empty());
  EXPECT_FALSE(harness.game().console().failed());
}

TEST(ConsoleTest, BadCommandsPrintAnErrorAndFail) {
  const Lines bad = {"nonsense", "frames lots", "prefs set Key 1.5 int", "prefs set Key 1 colour",
                     "portal confused", "scene Nowhere", "fps 0", "timescale -1", "frames"};
  // Each line gets a harness of its own, because a failed flag left by one line would hide that
  // the next one was accepted.
  for (const std::string& line : bad) {
    GameHarness harness;
    const Lines printed = harness.RunLine(line);
    ASSERT_FALSE(printed.empty()) << line;
    // Only the last printed line has to be the error, so a command may print something before it.
    EXPECT_THAT(printed.back(), HasSubstr("error: ")) << line;
    EXPECT_TRUE(harness.game().console().failed()) << line;
  }
}

TEST(ConsoleTest, FramesAndRunStepTheClock) {
  GameHarness harness;
  harness.Run({"frames 30", "fps 10", "run 2", "timescale 0", "run 5", "timescale 0.5", "frames 10"});
  const auto state = nlohmann::json::parse(harness.Run("state").at(0));
  // 30 frames add 0.5 s at the starting 60 a second. `run 2` at 10 fps adds 2 s, and `run 5` at
  // time scale 0 ends but adds nothing, so `run` counts unscaled seconds. The last 10 frames of
  // 0.1 s at half scale add 0.5 s, which makes 3 s in all.
  EXPECT_NEAR(state["clock"].get<double>(), 0.5 + 2 + 0 + 0.5, 1e-9);
  EXPECT_EQ(state["timeScale"].get<double>(), 0.5);
  EXPECT_EQ(state["scene"], "");
}

TEST(ConsoleTest, EchoHelpAndQuit) {
  GameHarness harness;
  // Spaces around the text are dropped, while the three inside it are kept.
  EXPECT_THAT(harness.Run("echo  hello   there "), ElementsAre("hello   there"));
  const Lines help = harness.Run("help");
  // The space after the name keeps a command from being matched by a longer word that begins the
  // same way.
  for (const char* command : {"scene", "frames", "run", "fps", "timescale", "prefs", "portal", "state", "echo",
                              "help", "quit"})
    EXPECT_THAT(help, ::testing::Contains(::testing::StartsWith(std::string(command) + " "))) << command;
  harness.Run("quit");
  EXPECT_TRUE(harness.game().app().quitRequested());
}

TEST(ConsoleTest, ExpectChecksWhatWasPrinted) {
  GameHarness harness;
  harness.Run({"echo the exit calls", "expect exit calls", "expect-not creature"});
  EXPECT_FALSE(harness.game().console().failed());
  // "the exit calls" was printed in the first batch, yet this `expect exit` must fail: a line from
  // before the earlier checks does not satisfy a later one.
  harness.Run({"echo nothing", "expect exit"});
  EXPECT_TRUE(harness.game().console().failed());
}

TEST(ConsoleTest, PortalModesShapeTheAnswers) {
  GameHarness harness;
  std::vector<std::string> answers;
  // Asks under the current mode, then runs one frame so that an answer delivered with the frame is
  // in the list before the mode changes. An empty answer is written as "absent", which keeps it
  // apart from a plain "false".
  auto ask = [&] {
    harness.game().host().portal.PortalCheckSession([&](murk::PortalAnswer answer) {
      answers.push_back(answer ? (*answer ? "true" : "false") : "absent");
    });
    harness.Run("frames 1");
  };
  for (const char* mode : {"signed-in", "signed-in-false", "signed-out", "failing"}) {
    harness.RunLine(std::string("portal ") + mode);
    ask();
  }
  // The "failing" mode still answers the session check with true; only "signed-out" leaves the
  // answer empty.
  EXPECT_THAT(answers, ElementsAre("true", "false", "absent", "true"));
}

// The executable itself: a script's failing line makes the exit code non-zero, after the script ran.
int RunExecutable(const std::string& script, std::string& output) {
  const auto dir = murk::testing::FreshTempDir("exe");
  const auto scriptPath = dir / "script.cfg";
  // The unnamed stream is destroyed at the end of this statement, so the script is written out and
  // closed before the program opens it.
  std::ofstream(scriptPath) << script;
  // Errors are merged into standard output, so the caller gets them in the same string as the
  // echoed lines.
  const std::string command = std::string(MURK_EXECUTABLE) + " --headless --seed 3 --data-dir " + (dir / "data").string() +
                              " --exec " + scriptPath.string() + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  // The output is read to its end first, then pclose waits for the program. The folder may only be
  // deleted after that, as the program is using it until it exits.
  const int status = pclose(pipe);
  std::filesystem::remove_all(dir);
  return WEXITSTATUS(status);
}

TEST(ExecutableTest, ScriptsExitZeroOnlyWhenEveryLineWorked) {
  std::string output;
  EXPECT_EQ(RunExecutable("# a comment\necho one\nframes 2\n", output), 0);
  EXPECT_EQ(output, "one\n");
  // RunExecutable appends to the string it is given, so the first script's text has to be cleared
  // away.
  output.clear();
  // The exit code is 1 although the last line worked: one failing line decides it, and the lines
  // after it still run.
  EXPECT_EQ(RunExecutable("echo before\nbogus\necho after\n", output), 1);
  EXPECT_THAT(output, HasSubstr("before\nerror: "));
  EXPECT_THAT(output, HasSubstr("/script.cfg:2: unknown command \"bogus\"")) << "the error names the script's line";
  EXPECT_THAT(output, HasSubstr("after\n"));
}

TEST(ExecutableTest, StoreSurvivesARestart) {
  const auto dir = murk::testing::FreshTempDir("restart");
  const std::string base = std::string(MURK_EXECUTABLE) + " --headless --data-dir " + dir.string();
  // Two separate processes share the folder, so the value can only reach the second through what
  // the first stored. The escaped quotes keep each command with spaces as one shell argument.
  ASSERT_EQ(std::system((base + " +\"prefs set Lost 41 int\" +quit >/dev/null").c_str()), 0);
  FILE* pipe = popen((base + " +\"prefs get Lost\" +quit").c_str(), "r");
  char line[256] = {};
  ASSERT_NE(std::fgets(line, sizeof line, pipe), nullptr);
  pclose(pipe);
  EXPECT_STREQ(line, "Lost = 41 (int)\n");
  std::filesystem::remove_all(dir);
}

TEST(ConsoleTest, NumbersBeyondWhatTheirTargetHoldsAreErrors) {
  murk::testing::MainRun run({"portal signed-in"});
  run.Frames(2);
  // Taken before the loop so that the checks after it can show that refused commands changed
  // nothing. No frame is run in between, which is why exact equality holds.
  const float timeLeft = run.player().timerTime;
  const glm::vec3 place = run.object("Player").position();
  for (const char* line : {"run 1e18", "timer 3e9", "timescale 1e30", "look 1e300 1e300", "teleport 1e300 0 0",
                           "teleport 0 0 0 1e300", "mouse 1e300 0", "frames 99999999999", "prefs set K 1e300 float"}) {
    SCOPED_TRACE(line);
    const Lines printed = run.harness.RunLine(line);
    // Exactly one line may appear, so a command cannot do part of its work and print before it
    // refuses the number.
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_THAT(printed[0], ::testing::StartsWith("error: "));
    EXPECT_THAT(printed[0], HasSubstr("out of range"));
  }
  EXPECT_EQ(run.player().timerTime, timeLeft);
  EXPECT_EQ(run.object("Player").position(), place);
  EXPECT_EQ(run.harness.game().engine().clock().timeScale(), 1.0f);
  EXPECT_FALSE(run.prefs().HasKey("K"));
}

TEST(ConsoleTest, SceneWhilePausedPutsTheTimeScaleBackAsTheGamesOwnSceneChange) {
  GameHarness harness;
  harness.Run({"timescale 0", "scene Menu", "frames 1"});
  EXPECT_EQ(harness.game().engine().clock().timeScale(), 1.0f);
}

TEST(ConsoleTest, TheLinesKeptForExpectAreBoundByBytesNotByCount) {
  Lines printed;
  murk::Console console([&](std::string_view) {});
  // These lines hold 88,890 bytes of text in all, and the very first must still be there.
  for (int i = 0; i < 10000; ++i) console.Print("line " + std::to_string(i));
  EXPECT_EQ(console.recent().front(), "line 0") << "short lines are all kept";
  const std::string state(65 * 1024, 's');
  // 300 lines of 66,560 bytes come to nearly 20 million bytes. Whatever is dropped to stay within
  // the bound, the newest line must remain.
  for (int i = 0; i < 300; ++i) console.Print(state);
  std::size_t bytes = 0;
  for (const std::string& line : console.recent()) bytes += line.size();
  EXPECT_LE(bytes, murk::Console::kRecentBytes);
  EXPECT_EQ(console.recent().back(), state);
  // A line twice the bound pushes out all the others but is kept itself, so the list is not
  // emptied by a long line.
  console.Print(std::string(murk::Console::kRecentBytes * 2, 'x'));
  EXPECT_EQ(console.recent().size(), 1u) << "the newest line stays, however long";
}

// A script without checks (a long soak) prints for hours: what is kept for `expect` must stay small in
// memory, each line's own string counted, not only its text.
TEST(ConsoleTest, TheLinesKeptForExpectStaySmallInMemoryOverALongRunWithoutChecks) {
  murk::Console console([&](std::string_view) {});
  // Nearly 9 million bytes of text are printed against a limit of 2 MiB, so older lines have to
  // go. Lines this short make the string objects themselves a large part of the cost.
  for (int i = 0; i < 200000; ++i) console.Print("notify[warning]: You're not signed in! " + std::to_string(i));
  std::size_t footprint = 0;
  for (const std::string& line : console.recent()) footprint += sizeof(std::string) + line.capacity() + 1;
  EXPECT_LE(footprint, std::size_t{2} << 20);
  EXPECT_EQ(console.recent().back(), "notify[warning]: You're not signed in! 199999");
}

TEST(ConsoleTest, StateShowsThePortalCallsAndTheCursor) {
  murk::testing::MainRun run({"portal signed-out"});
  murk::Portal& portal = run.harness.game().host().portal;
  // Made while signed out, so it is recorded as not accepted. The mode changes before the score is
  // sent, and each call must keep the outcome it had when it was made.
  portal.PortalUnlockTrophy(7, nullptr);
  run.harness.Run("portal signed-in");
  portal.PortalAddScore(1234, "1234", 583379, "deaf", nullptr);
  run.Frames(1);
  const auto state = nlohmann::json::parse(run.harness.Run("state").at(0));
  EXPECT_EQ(state["portal"]["unlocks"], nlohmann::json::parse(R"([{"id": 7, "accepted": false}])"));
  EXPECT_EQ(state["portal"]["scores"],
            nlohmann::json::parse(
                R"([{"value": 1234, "text": "1234", "table": 583379, "extraData": "deaf", "accepted": true}])"));
  const engine::Input& input = run.harness.game().engine().input();
  EXPECT_EQ(state["cursor"]["locked"], input.cursorLocked());
  EXPECT_EQ(state["cursor"]["visible"], input.cursorVisible());
  // Matching the input alone would also pass if both said false, so the lock itself is checked
  // too.
  EXPECT_TRUE(state["cursor"]["locked"].get<bool>()) << "a run locks the cursor";
}

// A control's screen box in `state` is where a finger presses it: the run control held at its centre,
// not by a touch just beside it.
TEST(ConsoleTest, StateGivesWhereEachControlIsDrawn) {
  murk::testing::MainRun run({"prefs set Difficulty 2 int", "prefs set TouchInput 1 int"}, {"--platform", "web"});
  run.Frames(2);
  // Asks for `state` anew at each call, since the JSON is a snapshot and `held` changes between
  // frames. If the control is absent the result is null, its box has size 0, and the size check
  // stops the test.
  const auto RunControl = [&] {
    const nlohmann::json state = nlohmann::json::parse(run.harness.Run("state").at(0));
    for (const auto& object : state["objects"])
      if (object["path"] == "Hud/touchButtons/touchRunButton") return object;
    return nlohmann::json();
  };
  const nlohmann::json box = RunControl()["screenBox"];
  ASSERT_EQ(box.size(), 4u);
  const float left = box[0], bottom = box[1], right = box[2], top = box[3];
  ASSERT_GT(right - left, 50);
  ASSERT_GT(top - bottom, 50);
  // The first touch lands 3 units left of the box and must not hold the control; the second lands
  // at its centre and must.
  for (const auto& [x, held] : {std::pair{left - 3, false}, std::pair{(left + right) / 2, true}}) {
    SCOPED_TRACE(x);
    run.harness.RunLine("touch down 3 " + std::to_string(x) + " " + std::to_string((bottom + top) / 2));
    run.Frames(1);
    const nlohmann::json control = RunControl();
    bool heldNow = false;
    for (const auto& part : control["parts"])
      if (part["kind"] == "TouchHoldButton") heldNow = part["held"];
    EXPECT_EQ(heldNow, held);
    // The same finger is lifted and a frame run, so the next touch starts with nothing held.
    run.harness.RunLine("touch up 3 " + std::to_string(x) + " " + std::to_string((bottom + top) / 2));
    run.Frames(1);
  }
}

TEST(ConsoleTest, ASecondGameOnTheDataFolderSaysSoOnScreen) {
  GameHarness first;
  EXPECT_THAT(first.output(), ::testing::Not(::testing::Contains(HasSubstr("notify"))));
  GameHarness second({"--data-dir", first.dataDir().string()});
  EXPECT_THAT(second.output(),
              ::testing::Contains("notify[warning]: Another copy of the game is running: nothing you do in this one is saved."));
  // The second game writes 3 before the first writes 9. If they shared a store the read would give
  // 9, so 3 shows that the second keeps its values to itself.
  second.Run("prefs set HS 3 int");
  first.Run("prefs set HS 9 int");
  EXPECT_EQ(second.game().prefs().GetInt("HS"), 3);
}

TEST(ScriptFileTest, LinesComeWithTheirPlaceAndFaultsEndTheScript) {
  const auto dir = murk::testing::FreshTempDir("script-file");
  std::ofstream(dir / "two.cfg") << "echo one\n\nlast without end";
  murk::ScriptFile two((dir / "two.cfg").string());
  std::string line;
  // A blank line is handed over as empty text and still counted, so later places match the file's
  // line numbers. The last line comes through even without a line end.
  Lines lines;
  while (two.Next(line)) lines.push_back(two.place() + " " + line);
  EXPECT_THAT(lines, ElementsAre((dir / "two.cfg").string() + ":1 echo one", (dir / "two.cfg").string() + ":2 ",
                                 (dir / "two.cfg").string() + ":3 last without end"));
  // Next returns false both at the end and on a fault; an empty problem is what tells a normal
  // end.
  EXPECT_EQ(two.problem(), "");

  // One byte over the limit, on the second line: the first line is still delivered, then reading
  // stops with the place of the fault.
  std::ofstream(dir / "long.cfg") << "echo fine\n" << std::string(murk::ScriptFile::kLongestLine + 1, 'a') << "\n";
  murk::ScriptFile tooLong((dir / "long.cfg").string());
  EXPECT_TRUE(tooLong.Next(line));
  EXPECT_FALSE(tooLong.Next(line));
  EXPECT_THAT(tooLong.problem(), HasSubstr("long.cfg:2: the line is longer than 65536 bytes"));
  std::filesystem::remove_all(dir);
}

TEST(ExecutableTest, ScriptsThatCannotBeReadFailWithAnError) {
  const auto dir = murk::testing::FreshTempDir("hostile");
  struct Case {
    std::string script;
    std::string error;
  };
  // The folder, the unreadable file and the missing file each give their own message. /dev/zero
  // never ends and has no line break, so only the limit on line length stops the reading.
  for (const Case& c : {Case{dir.string(), "(it is a folder)"}, Case{"/dev/zero", ":1: the line is longer than"},
                        Case{"/proc/self/mem", "cannot read the script /proc/self/mem"},
                        Case{(dir / "missing.cfg").string(), "No such file"}}) {
    SCOPED_TRACE(c.script);
    const std::string command = std::string(MURK_EXECUTABLE) + " --headless --data-dir " + (dir / "data").string() +
                                " --exec " + c.script + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    EXPECT_EQ(WEXITSTATUS(pclose(pipe)), 1);
    EXPECT_THAT(output, ::testing::StartsWith("error: "));
    EXPECT_THAT(output, HasSubstr(c.error));
  }
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// The VR display's switch and the head as `state` shows them, and the frame the head was sampled in
// beside the frame it was drawn in: the same, so the head moves the picture with no frame of lag.
TEST(ConsoleTest, StateShowsTheVrSwitchAndAHeadSampledInTheFrameItTurns) {
  GameHarness harness;
  harness.Run({"frames 3", "vr on", "frames 2"});
  nlohmann::json state = nlohmann::json::parse(harness.Run("state").at(0));
  EXPECT_EQ(state["vr"]["enabled"], true);
  // 3 frames before the switch and 2 after make 5, and the head must carry that same number.
  EXPECT_EQ(state["frame"], 5);
  EXPECT_EQ(state["head"]["sampledInFrame"], 5);
  EXPECT_THAT(harness.Run("vr sideways").at(0), HasSubstr("the VR display is switched on or off, not sideways"));
  harness.Run({"vr off", "recentre", "frames 1"});
  state = nlohmann::json::parse(harness.Run("state").at(0));
  EXPECT_EQ(state["vr"]["enabled"], false);
  // Compared with the current frame rather than a fixed number, so the rule is also checked with
  // the display off.
  EXPECT_EQ(state["head"]["sampledInFrame"], state["frame"]);
  EXPECT_EQ(state["head"]["yaw"], 0.0);
}

}  // namespace
