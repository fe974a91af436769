#pragma once

#include <span>
#include <string_view>

namespace murk {

// One line of a tutorial's lessons down the left of the screen: its label's name, its text, and
// where it stands (pixels from the top of a 1080-high canvas) and how tall it is.
struct TutorialLesson {
  std::string_view name;
  std::string_view text;
  float top;
  float height = 50;
};

// Where the tutorials show the detection eye and its gauge, between the lessons.
inline constexpr float kTutorialEyeTop = 440;

// "Tutorial": the controls, the eye, and the exit's call.
std::span<const TutorialLesson> NormalTutorialLessons();
// "DeafTutorial": the controls, the eye's fixed two seconds, the silent exit, the guide figures and the phantoms.
std::span<const TutorialLesson> DeafTutorialLessons();
// "VRTutorial": the gaze, the head and walking where it looks, the pause by gaze, then the deaf mode's lessons.
std::span<const TutorialLesson> VrTutorialLessons();

}  // namespace murk
