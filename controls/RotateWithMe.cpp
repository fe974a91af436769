/*
 * Rebuilds the rotation from `withWho`'s heading alone, which drops its pitch and roll.
 */
#include "controls/RotateWithMe.h"

#include "controls/LookAngles.h"
#include "engine/Engine.h"

namespace murk {

void RotateWithMe::EveryFrame() {
  if (withWho) object().SetRotation(YawRotation(HeadingOf(withWho->rotation())));
}

}  // namespace murk
