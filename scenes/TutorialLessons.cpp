/*
 * Keeps the tutorials' texts as constant tables and joins a table of controls with a table of a
 * mode's lessons for each tutorial. The join happens on a function's first call and lands in a
 * static inside that function; later calls return a view of the same list. Callers therefore hold
 * spans that stay valid while the program runs, and nothing is copied for them.
 */
#include "scenes/TutorialLessons.h"

#include <vector>

namespace murk {
namespace {

constexpr TutorialLesson kKeyboardControls[] = {{"moveHint", "Walk with AD/WS or arrow keys", 80},
                                                {"lookHint", "Look around with the mouse", 140},
                                                {"runHint", "Hold Shift to run", 200},
                                                {"pauseHint", "Esc pauses a run", 260}};

constexpr TutorialLesson kHeadsetControls[] = {
    {"gazeHint", "Rest your gaze on a control for two seconds to press it", 80},
    {"lookHint", "Turn your head to look around", 140},
    {"moveHint", "Walk with AD/WS or arrow keys: you go the way you look", 200},
    {"pauseHint", "Look down at Pause to stop a run; its panel answers your gaze", 260}};

// The rows must leave room for the eye at kTutorialEyeTop: the first ends at 330 + 90 = 420, the
// eye takes 440 to 536, and the next row starts at 560.
constexpr TutorialLesson kNormalMode[] = {
    {"detectionHint", "This eye fills while something looks back at you.\nLook away before it is full, then run.", 330, 90},
    {"exitHint", "Find the exit. Follow its call.", 560}};

// The VR mode plays by the deaf mode's rules.
constexpr TutorialLesson kDeafMode[] = {
    {"detectionHint", "This eye fills while something looks back at you.\nYou have two seconds to look away, then run.", 330, 90},
    {"exitHint", "The exit makes no sound here. Look for its light.", 560},
    {"guideHint", "Hooded figures stand where the exit is not.\nNear one, your sight bends; touch one and you become one of them.",
     620, 90},
    {"phantomHint", "What you hear right behind you is never there.\nNothing comes from behind in this mode.", 730, 90}};

// Every tutorial starts with the controls, then teaches its own mode.
std::vector<TutorialLesson> Then(std::span<const TutorialLesson> controls, std::span<const TutorialLesson> mode) {
  std::vector<TutorialLesson> lessons(controls.begin(), controls.end());
  lessons.insert(lessons.end(), mode.begin(), mode.end());
  return lessons;
}

}  // namespace

std::span<const TutorialLesson> NormalTutorialLessons() {
  // Static, because the returned span owns nothing: a plain local vector would be gone by the time
  // the caller reads it.
  static const std::vector<TutorialLesson> kLessons = Then(kKeyboardControls, kNormalMode);
  return kLessons;
}

std::span<const TutorialLesson> DeafTutorialLessons() {
  static const std::vector<TutorialLesson> kLessons = Then(kKeyboardControls, kDeafMode);
  return kLessons;
}

std::span<const TutorialLesson> VrTutorialLessons() {
  static const std::vector<TutorialLesson> kLessons = Then(kHeadsetControls, kDeafMode);
  return kLessons;
}

}  // namespace murk
