#include "scenes/TutorialLessons.h"

#include <initializer_list>
#include <vector>

namespace murk {
namespace {

// Every tutorial starts with the controls, then teaches its own mode.
std::vector<TutorialLesson> AfterTheControls(std::initializer_list<TutorialLesson> own) {
  std::vector<TutorialLesson> lessons = {{"moveHint", "Walk with AD/WS or arrow keys", 80},
                                         {"lookHint", "Look around with the mouse", 140},
                                         {"runHint", "Hold Shift to run", 200},
                                         {"pauseHint", "Esc pauses a run", 260}};
  lessons.insert(lessons.end(), own);
  return lessons;
}

}  // namespace

std::span<const TutorialLesson> NormalTutorialLessons() {
  static const std::vector<TutorialLesson> kLessons = AfterTheControls({
      {"detectionHint", "This eye fills while something looks back at you.\nLook away before it is full, then run.", 330, 90},
      {"exitHint", "Find the exit. Follow its call.", 560},
  });
  return kLessons;
}

std::span<const TutorialLesson> DeafTutorialLessons() {
  static const std::vector<TutorialLesson> kLessons = AfterTheControls({
      {"detectionHint", "This eye fills while something looks back at you.\nYou have two seconds to look away, then run.", 330,
       90},
      {"exitHint", "The exit makes no sound here. Look for its light.", 560},
      {"guideHint",
       "Hooded figures stand where the exit is not.\nNear one, your sight bends; touch one and you become one of them.", 620,
       90},
      {"phantomHint", "What you hear right behind you is never there.\nNothing comes from behind in this mode.", 730, 90},
  });
  return kLessons;
}

}  // namespace murk
