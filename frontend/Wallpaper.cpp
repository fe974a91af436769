/*
 * Passes the object, the start poses of its two legs, both flags and the frame's time to the
 * shared drift step, and writes the flags out as state.
 */
#include "frontend/Wallpaper.h"

#include "engine/Engine.h"
#include "frontend/BackdropDrift.h"

namespace murk {

void Wallpaper::AfterFrame() {
  DriftBackdrop(object(), pos1.get(), pos2.get(), isitFirstAnimation, posOK, clock().frameTime());
}

void Wallpaper::Describe(engine::StateWriter& out) const {
  out.Field("isitFirstAnimation", isitFirstAnimation);
  out.Field("posOK", posOK);
}

}  // namespace murk
