/*
 * Swings the hud to the pitch of the head when its panel is enabled, and puts it back when the
 * panel is disabled. `tilted_` pairs the two, so a second enabling can't save an already tilted
 * pose as the rest pose.
 */
#include "scenes/BeforeTheGaze.h"

#include <algorithm>

#include "controls/LookAngles.h"
#include "engine/ui/WorldCanvas.h"

namespace murk {
namespace {

// Steeper than this the panel would stand over the player's head or at the feet.
constexpr float kSteepestTilt = 60;

void DrawOverTheWorld(engine::SceneObject& hud, bool over) {
  if (auto* canvas = hud.Get<engine::WorldCanvas>()) canvas->overWorld = over;
}

}  // namespace

void BeforeTheGaze::OnEnabled() {
  if (!hud || !head || tilted_) return;
  restPosition_ = hud->localPosition();
  restRotation_ = hud->localRotation();
  const glm::quat tilt = PitchRotation(std::clamp(PitchOf(head->rotation()), -kSteepestTilt, kSteepestTilt));
  // Turning the position along with the rotation swings the hud round its parent's origin, so its
  // distance stays the same.
  hud->SetLocalPosition(tilt * restPosition_);
  hud->SetLocalRotation(tilt * restRotation_);
  DrawOverTheWorld(*hud, true);
  tilted_ = true;
}

void BeforeTheGaze::OnDisabled() {
  if (!hud || !tilted_) return;
  hud->SetLocalPosition(restPosition_);
  hud->SetLocalRotation(restRotation_);
  DrawOverTheWorld(*hud, false);
  tilted_ = false;
}

}  // namespace murk
