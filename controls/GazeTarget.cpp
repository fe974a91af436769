/*
 * Places the target's box through its canvas, for both the ray test and the centre, looking the
 * placement up on each call.
 */
#include "controls/GazeTarget.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/WorldLayout.h"

namespace murk {

float GazeTarget::HitDistance(glm::vec3 origin, glm::vec3 direction) const {
  const std::optional<engine::CanvasPlacement> placement = engine::CanvasPlacementOf(object());
  if (!placement) return -1;
  const std::optional<engine::CanvasHit> hit = engine::RayOntoCanvas(*placement, origin, direction);
  // The ray may meet the canvas outside this target's box; that counts as a miss too.
  return hit && placement->box.Contains(hit->pixel) ? hit->distance : -1;
}

std::optional<glm::vec3> GazeTarget::Centre() const {
  const std::optional<engine::CanvasPlacement> placement = engine::CanvasPlacementOf(object());
  if (!placement) return std::nullopt;
  return engine::CanvasPointInWorld(*placement, placement->box.centre());
}

}  // namespace murk
