/*
 * Builds the intro's goal sentence and picks the hint shown under it. The difficulty is first
 * brought to a timed one, and that single value then chooses both the hint and, in the deaf mode,
 * the countdown. The normal mode's countdown is the same for each difficulty, so only its hint
 * changes.
 */
#include "frontend/IntroObjective.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Numbers.h"
#include "progress/Difficulty.h"

namespace murk {
namespace {

// "1 minute", "2 minutes"; nothing for none.
std::string Counted(int count, const char* unit) {
  if (count == 0) return {};
  return std::to_string(count) + " " + unit + (count == 1 ? "" : "s");
}

// The hints of difficulty 1 to 4, by mode.
constexpr std::string_view kNormalHints[] = {
    "Walk with AD/WS or arrow keys & Look with mouse\n Something wanders here; don't stare at it;\n Follow the exit's call!",
    "Walk with AD/WS or arrow keys & Look with mouse\n Look away before the eye fills;\n Turn round when you hear it behind you!",
    "Walk with AD/WS or arrow keys & Look with mouse\n It sees you quickly now;\n Glance, look away, and run!",
    "Walk with AD/WS or arrow keys & Look with mouse\n Half a second is all it gives you;\n Never let it stand behind you!",
};
constexpr std::string_view kDeafHints[] = {
    "Walk with AD/WS or arrow keys & Look with mouse\n The exit makes no sound; look for its light;\n Keep clear of the hooded figures!",
    "Walk with AD/WS or arrow keys & Look with mouse\n What you hear behind you is never there;\n Don't stare at what stands in front!",
    "Walk with AD/WS or arrow keys & Look with mouse\n Your sight bends near the figures;\n Never touch one!",
    "Walk with AD/WS or arrow keys & Look with mouse\n Two seconds of staring is all it takes;\n Touch a figure and you become one of them!",
};

}  // namespace

std::string CountdownInWords(float seconds) {
  // Floors before converting, so 59.9 counts as 59; a huge value is held within int, and a
  // negative one becomes 0.
  const int whole = std::max(engine::SaturatingInt32(std::floor(seconds)), 0);
  const std::string minutes = Counted(whole / 60, "minute");
  const std::string rest = Counted(whole % 60, "second");
  // 390 gives "6 minutes" and "30 seconds", joined by a blank; 60 leaves the rest empty and gives
  // "1 minute"; 0 leaves both empty, hence the fixed "0 seconds".
  if (minutes.empty()) return rest.empty() ? "0 seconds" : rest;
  return rest.empty() ? minutes : minutes + " " + rest;
}

IntroObjective IntroObjectiveFor(int difficulty, IntroTexts texts) {
  const int timed = IsTimedDifficulty(difficulty) ? difficulty : 2;
  // Difficulty 1 reads entry 0. Each hint table must keep an entry for every value
  // IsTimedDifficulty accepts, since nothing checks the index.
  const auto index = static_cast<std::size_t>(timed - 1);
  if (texts == IntroTexts::Deaf)
    return {"Objective: Find the silent exit within " + CountdownInWords(RulesFor(timed).deafCountdown), kDeafHints[index]};
  return {"Objective: Find the exit within " + CountdownInWords(kNormalCountdown), kNormalHints[index]};
}

}  // namespace murk
