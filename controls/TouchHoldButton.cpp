/*
 * Matches each frame's touches against one remembered id, so a second finger landing on the
 * control while it is held changes nothing, and its lifting does not release the hold.
 */
#include "controls/TouchHoldButton.h"

#include "engine/Engine.h"
#include "engine/ui/Layout.h"

namespace murk {

void TouchHoldButton::EveryFrame() {
  const engine::Input& input = engine().input();
  for (const engine::Touch& touch : input.touches()) {
    if (touch.phase == engine::Touch::Phase::Began && !held() &&
        engine::ScreenBoxOf(object(), input.screenSize()).Contains(touch.position))
      touchId_ = touch.id;
    else if (touch.id == touchId_ && touch.phase == engine::Touch::Phase::Ended)
      touchId_ = kNoTouch;
  }
}

}  // namespace murk
