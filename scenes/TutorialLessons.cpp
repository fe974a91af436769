/*
 * Holds the tutorials' lesson texts as constant tables and hands each set out as a span. The two
 * screen tutorials join the shared keyboard rows to their own mode's rows on first use, while the
 * headset's table is whole already. The rows carry their own positions, so a change to one must
 * leave room for its neighbours and for the eye that the scene draws among them.
 */
#include "scenes/TutorialLessons.h"

#include <vector>

namespace murk {
namespace {

// Without a height of its own a row is 50 high, so steps of 60 leave 10 pixels between rows; the
// last ends at 260 + 50 = 310, just above the modes' first row at 330.
constexpr TutorialLesson kKeyboardControls[] = {{"moveHint", "Walk with AD/WS or arrow keys", 80},
                                                {"lookHint", "Look around with the mouse", 140},
                                                {"runHint", "Hold Shift to run", 200},
                                                {"pauseHint", "Esc pauses a run", 260}};

// The gap between the rows is for the eye: the first ends at 330 + 90 = 420, the eye fills 440 to
// 536 on the screen's layout, and the next starts at 560.
constexpr TutorialLesson kNormalMode[] = {
    {"detectionHint", "This eye fills while something looks back at you.\nLook away before it is full, then run.", 330, 90},
    {"exitHint", "Find the exit. Follow its call.", 560}};

// The headset's lessons, the deaf mode's rules among them, in short lines for the middle of the view.
constexpr TutorialLesson kHeadset[] = {
    {"gazeHint", "Rest your gaze on a control\nfor two seconds to press it", 20, 90},
    {"lookHint", "Turn your head to look around", 115, 45},
    {"moveHint", "Walk with AD/WS or arrow keys:\nyou go the way you look", 165, 90},
    {"pauseHint", "Look down at Pause to stop a run;\nits panel answers your gaze", 260, 90},
    {"detectionHint", "This eye fills while something looks\nback at you. You have two seconds\nto look away, then run.", 360,
     130},
    {"exitHint", "The exit makes no sound here.\nLook for its light.", 600, 90},
    {"guideHint", "Hooded figures stand where the exit is\nnot. Near one, your sight bends; touch\none and you become one of them.",
     695, 130},
    {"phantomHint", "What you hear right behind you is\nnever there: nothing comes from behind.", 830, 90}};

constexpr TutorialLesson kDeafMode[] = {
    {"detectionHint", "This eye fills while something looks back at you.\nYou have two seconds to look away, then run.", 330, 90},
    {"exitHint", "The exit makes no sound here. Look for its light.", 560},
    {"guideHint", "Hooded figures stand where the exit is not.\nNear one, your sight bends; touch one and you become one of them.",
     620, 90},
    {"phantomHint", "What you hear right behind you is never there.\nNothing comes from behind in this mode.", 730, 90}};

// Every tutorial starts with the controls, then teaches its own mode.
std::vector<TutorialLesson> Then(std::span<const TutorialLesson> controls, std::span<const TutorialLesson> mode) {
  // Copying a row copies only views of its name and text; the characters stay in string literals,
  // which last as long as the program.
  std::vector<TutorialLesson> lessons(controls.begin(), controls.end());
  lessons.insert(lessons.end(), mode.begin(), mode.end());
  return lessons;
}

}  // namespace

std::span<const TutorialLesson> NormalTutorialLessons() {
  // Static because the returned span owns nothing: a plain local vector would be gone before the
  // caller read it.
  static const std::vector<TutorialLesson> kLessons = Then(kKeyboardControls, kNormalMode);
  return kLessons;
}

std::span<const TutorialLesson> DeafTutorialLessons() {
  static const std::vector<TutorialLesson> kLessons = Then(kKeyboardControls, kDeafMode);
  return kLessons;
}

std::span<const TutorialLesson> VrTutorialLessons() { return kHeadset; }

}  // namespace murk
