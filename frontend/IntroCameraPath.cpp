/*
 * Turns elapsed game time into a place on the line through the waypoints, at even speed however
 * they are spaced. The start step sets the first place and view; each frame then adds its time,
 * moves the object and eases its rotation. A jump sets the elapsed time to the duration, so later
 * frames stay at the end.
 */
#include "frontend/IntroCameraPath.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"

namespace murk {
namespace {

// Drops the height so the view stays level; a direction too short to normalise gives the identity
// rotation.
glm::quat Facing(glm::vec3 direction) {
  direction.y = 0;
  if (glm::length(direction) < 1e-4f) return glm::quat(1, 0, 0, 0);
  return glm::quatLookAt(glm::normalize(direction), glm::vec3(0, 1, 0));
}

}  // namespace

float IntroCameraPath::length() const {
  float total = 0;
  for (std::size_t i = 1; i < waypoints.size(); ++i) total += glm::distance(waypoints[i - 1], waypoints[i]);
  return total;
}

glm::vec3 IntroCameraPath::PositionAt(float seconds) const {
  if (waypoints.empty()) return object().position();
  const float total = length();
  // Legs of 10 and 30 over 35 seconds: at 17.5 seconds left is 20, the first leg uses 10, and the
  // rest lands a third along the second.
  float left = duration > 0 && total > 0 ? std::clamp(seconds / duration, 0.0f, 1.0f) * total : total;
  for (std::size_t i = 1; i < waypoints.size(); ++i) {
    const float leg = glm::distance(waypoints[i - 1], waypoints[i]);
    if (left <= leg && leg > 0) return glm::mix(waypoints[i - 1], waypoints[i], left / leg);
    left -= leg;
  }
  return waypoints.back();
}

glm::vec3 IntroCameraPath::DirectionAt(float seconds) const {
  // A little ahead, so the view leads into each turn.
  constexpr float kLookAhead = 1.5f;
  return PositionAt(seconds + kLookAhead) - PositionAt(seconds);
}

void IntroCameraPath::OnStart() {
  if (waypoints.empty()) return;
  object().SetPosition(waypoints.front());
  object().SetRotation(Facing(DirectionAt(0)));
}

void IntroCameraPath::EveryFrame() {
  if (waypoints.empty()) return;
  const float frameTime = clock().frameTime();
  elapsed_ += frameTime;
  object().SetPosition(PositionAt(elapsed_));
  const glm::vec3 ahead = DirectionAt(elapsed_);
  // At the path's end the direction shrinks to nothing; returning keeps the last view instead of
  // turning to the identity.
  if (glm::length(ahead) < 1e-4f) return;
  // The exponential makes the turn independent of frame rate: at 2.5 a second, a 0.1 second frame
  // closes about 22% of the gap.
  const float blend = 1 - std::exp(-turnRate * frameTime);
  object().SetRotation(glm::slerp(object().rotation(), Facing(ahead), blend));
}

void IntroCameraPath::JumpToEnd() {
  elapsed_ = duration;
  if (!waypoints.empty()) object().SetPosition(waypoints.back());
}

}  // namespace murk
