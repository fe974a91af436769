#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/ui/Label.h"
#include "frontend/IntroObjective.h"
#include "progress/Difficulty.h"
#include "support/DeafRun.h"
#include "support/MainRun.h"

namespace murk::testing {
namespace {

// The seconds a goal's "within 6 minutes 30 seconds" names, read back as a player would; -1 when it
// names none.
int SecondsNamed(const std::string& goal) {
  static const std::regex kWithin(R"(within (?:(\d+) minutes?)? ?(?:(\d+) seconds?)?$)");
  std::smatch found;
  if (!std::regex_search(goal, found, kWithin) || (!found[1].matched && !found[2].matched)) return -1;
  return (found[1].matched ? std::stoi(found[1]) * 60 : 0) + (found[2].matched ? std::stoi(found[2]) : 0);
}

// The goal the intro shows as the run scene opens at that difficulty.
template <class Run>
std::string GoalShown(int difficulty) {
  Run run({"prefs set Intro 0 int", "prefs set Difficulty " + std::to_string(difficulty) + " int"});
  return run.object("intro/IntroCanvas/tutText1").template Get<engine::Label>()->text;
}

// The intro's goal names the countdown the run then starts from, in each mode and timed difficulty.
TEST(IntroObjectiveTest, TheGoalNamesTheCountdownOfTheDifficultyTable) {
  for (int difficulty = 1; difficulty <= 4; ++difficulty) {
    const std::string normal = GoalShown<MainRun>(difficulty);
    EXPECT_EQ(normal.rfind("Objective: Find the exit within ", 0), 0u) << normal;
    EXPECT_EQ(SecondsNamed(normal), static_cast<int>(kNormalCountdown)) << normal;
    const std::string deaf = GoalShown<DeafRun>(difficulty);
    EXPECT_EQ(deaf.rfind("Objective: Find the silent exit within ", 0), 0u) << deaf;
    EXPECT_EQ(SecondsNamed(deaf), static_cast<int>(RulesFor(difficulty).deafCountdown)) << deaf;
  }
}

// Whole seconds as the run's label shows them, each unit counted in the singular or plural.
TEST(IntroObjectiveTest, ACountdownInWords) {
  const struct {
    float seconds;
    const char* words;
  } kCases[] = {{600, "10 minutes"},         {390, "6 minutes 30 seconds"}, {60, "1 minute"},
                {61.9f, "1 minute 1 second"}, {45, "45 seconds"},           {0, "0 seconds"}};
  for (const auto& [seconds, words] : kCases) EXPECT_EQ(CountdownInWords(seconds), words) << seconds;
}

}  // namespace
}  // namespace murk::testing
