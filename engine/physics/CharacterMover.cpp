#include "engine/physics/CharacterMover.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/EngineState.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

constexpr int kMaxSlides = 4;
// The gap kept between the capsule and what it touches, so each sweep starts clear of surfaces.
constexpr float kSkin = 0.01f;
// Shorter leftovers are not worth another sweep.
constexpr float kMinMove = 1e-5f;
// Keeping a skin off a surface met at a grazing angle means backing far along the path; the cosine
// of the approach counts as at least this, so it backs off five skins at most.
constexpr float kMinApproach = 0.2f;
constexpr float kGroundProbe = 0.05f;
constexpr float kWalkable = 0.7f;

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// What is left of a move once it meets a plane: the part along the plane, or along the crease
// with the plane met before so the two do not push it back and forth.
glm::vec3 Clip(glm::vec3 leftover, glm::vec3 normal, const glm::vec3* previousNormal) {
  if (previousNormal) {
    const glm::vec3 crease = glm::cross(*previousNormal, normal);
    if (glm::dot(crease, crease) > 1e-6f) {
      const glm::vec3 along = glm::normalize(crease);
      return along * glm::dot(leftover, along);
    }
  }
  return leftover - normal * glm::dot(leftover, normal);
}

}  // namespace

CharacterMover::CharacterMover(const CharacterMover& other)
    : Cloneable(other), collidesWith(other.collidesWith), radius_(other.radius_), height_(other.height_) {}

CharacterMover::~CharacterMover() = default;

void CharacterMover::OnEnabled() { scene().system<PhysicsWorld>().Register(*this); }

void CharacterMover::OnDisabled() {
  if (auto* world = scene().findSystem<PhysicsWorld>()) world->Unregister(*this);
}

void CharacterMover::Move(glm::vec3 displacement) {
  const Log& log = scene().engine().log();
  if (!handle) {
    log.Error("physics: the mover of \"" + object().Path() + "\" was moved while switched off; it stays put");
    return;
  }
  if (!Finite(displacement)) {
    log.Error("physics: the mover of \"" + object().Path() + "\" was given a displacement that is not a number");
    displacement = glm::vec3(0);
  }
  const PhysicsWorld& world = scene().system<PhysicsWorld>();
  const glm::vec3 start = object().position();
  const glm::vec3 end = Slide(world, world.PushOut(*this, start), displacement);
  object().SetPosition(end);

  const auto ground = world.SweepMover(*this, end, end - glm::vec3(0, kGroundProbe, 0));
  grounded_ = ground && ground->normal.y > kWalkable;
  const float frameTime = scene().engine().clock().frameTime();
  velocity_ = frameTime > 0 ? (end - start) / frameTime : glm::vec3(0);
}

glm::vec3 CharacterMover::Slide(const PhysicsWorld& world, glm::vec3 position, glm::vec3 displacement) const {
  glm::vec3 remaining = displacement;
  glm::vec3 previousNormal{0};
  for (int slide = 0; slide < kMaxSlides; ++slide) {
    const float length = glm::length(remaining);
    if (length < kMinMove) break;
    const glm::vec3 direction = remaining / length;
    const auto hit = world.SweepMover(*this, position, position + direction * (length + kSkin));
    if (!hit) return position + remaining;
    // Stop a skin short of the surface, measured along its normal.
    const float approach = std::max(-glm::dot(direction, hit->normal), kMinApproach);
    const float travel = std::clamp(hit->distance - kSkin / approach, 0.f, length);
    position += direction * travel;
    remaining = Clip(direction * (length - travel), hit->normal, slide > 0 ? &previousNormal : nullptr);
    previousNormal = hit->normal;
    // Never slide back against the way it was asked to go.
    if (glm::dot(remaining, displacement) <= 0) break;
  }
  return position;
}

void CharacterMover::Describe(StateWriter& out) const {
  out.Field("grounded", grounded_);
  out.Field("velocity", velocity_);
}

}  // namespace engine
