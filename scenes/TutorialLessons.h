#pragma once

#include <span>
#include <string_view>

#include <glm/glm.hpp>

namespace murk {

// One line of a tutorial's lessons down the left of its panel: its label's name, its text, and
// where it stands (pixels from the top of the panel) and how tall it is.
struct TutorialLesson {
  std::string_view name;
  std::string_view text;
  float top;
  float height = 50;
};

// How a tutorial's panel shows its lessons: the lessons' left edge and width, their text's size, and
// where the detection eye and its gauge stand between them (pixels from the panel's top).
struct LessonLayout {
  float left;
  float width;
  int fontSize;
  float eyeTop;
};

// The screen's, a 1080-high canvas.
inline constexpr LessonLayout kScreenLessons{80, 900, 28, 440};
// Before the eyes the lessons fill a panel no wider or taller than the middle of one eye's view,
// where the lens shows it sharp, in larger text.
inline constexpr glm::vec2 kHeadsetLessonPanel{1000, 1040};
inline constexpr LessonLayout kHeadsetLessons{120, 760, 36, 495};

// "Tutorial": the controls, the eye, and the exit's call.
std::span<const TutorialLesson> NormalTutorialLessons();
// "DeafTutorial": the controls, the eye's fixed two seconds, the silent exit, the guide figures and the phantoms.
std::span<const TutorialLesson> DeafTutorialLessons();
// "VRTutorial": the gaze, the head and walking where it looks, the pause by gaze, then the deaf mode's lessons.
std::span<const TutorialLesson> VrTutorialLessons();

}  // namespace murk
