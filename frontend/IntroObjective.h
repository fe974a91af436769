#pragma once

#include <string>
#include <string_view>

namespace murk {

// Which mode's objective texts the intro shows for the timed difficulties.
enum class IntroTexts { Normal, Deaf };

// What the intro tells the player to do: the goal over the hint.
struct IntroObjective {
  std::string goal;
  std::string_view hint;
};

// The objective of a timed difficulty (any other value reads as 2, as the difficulty rules do) in a
// mode; the goal names the countdown the run starts from, so it follows the difficulty table. The
// free mode's texts are the intro controller's own.
IntroObjective IntroObjectiveFor(int difficulty, IntroTexts texts);

// A countdown in words, from its whole seconds as the run's label shows them: "6 minutes 30 seconds",
// "1 minute", "45 seconds".
std::string CountdownInWords(float seconds);

}  // namespace murk
