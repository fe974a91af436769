#include "controls/GazeTarget.h"

#include <cmath>

#include "engine/scene/SceneObject.h"

namespace murk {

float GazeTarget::HitDistance(glm::vec3 origin, glm::vec3 direction) const {
  const engine::SceneObject& panel = object();
  const glm::vec3 normal = panel.rotation() * glm::vec3(0, 0, 1);
  const float facing = glm::dot(direction, normal);
  if (std::abs(facing) < 1e-6f) return -1;
  const float distance = glm::dot(panel.position() - origin, normal) / facing;
  if (!(distance >= 0)) return -1;
  const glm::vec3 local = glm::inverse(panel.rotation()) * (origin + distance * direction - panel.position());
  return std::abs(local.x) <= halfSize.x && std::abs(local.y) <= halfSize.y ? distance : -1;
}

}  // namespace murk
