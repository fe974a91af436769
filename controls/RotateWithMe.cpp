#include "controls/RotateWithMe.h"

#include "controls/LookAngles.h"
#include "engine/Engine.h"

namespace murk {
namespace {

// Below this much of its length on the ground plane a facing points up or down and its heading is
// only rounding noise.
constexpr float kLeastLevelPart = 1e-3f;

}  // namespace

void RotateWithMe::EveryFrame() {
  if (!withWho) return;
  const glm::vec3 forward = withWho->forward();
  if (glm::length(glm::vec2(forward.x, forward.z)) >= kLeastLevelPart) heading_ = HeadingOf(withWho->rotation());
  object().SetRotation(YawRotation(heading_));
}

}  // namespace murk
