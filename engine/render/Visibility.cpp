#include "engine/render/Visibility.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/VisibleBody.h"
#include "engine/scene/EngineState.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

using Box = Visibility::Box;
using View = Visibility::View;

// Samples: the centre, then the 8 corners pulled in a little so rounding against the floor or wall
// a body touches never decides.
constexpr int kSampleCount = 9;
constexpr float kPullIn = 0.9f;
// A sample this close to the eye cannot be hidden.
constexpr float kTouching = 1e-4f;

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Box& box) {
  return Finite(box.centre) && Finite(box.axes[0]) && Finite(box.axes[1]) && Finite(box.axes[2]);
}

bool Finite(const View& view) {
  return Finite(view.eye) && Finite(view.toView[0]) && Finite(view.toView[1]) && Finite(view.toView[2]);
}

Box PlaceInWorld(const VisibleBody& body) {
  const glm::mat4 toWorld = body.object().localToWorld();
  Box box;
  box.centre = glm::vec3(toWorld * glm::vec4(body.center, 1));
  for (int i = 0; i < 3; ++i) box.axes[i] = glm::vec3(toWorld[i]) * body.halfExtents[i];
  return box;
}

glm::vec3 Corner(const Box& box, int corner, float reach) {
  glm::vec3 point = box.centre;
  for (int i = 0; i < 3; ++i) point += ((corner >> i) & 1 ? reach : -reach) * box.axes[i];
  return point;
}

View MakeView(const Camera& camera) {
  const SceneObject& object = camera.object();
  View view;
  view.eye = object.position();
  view.toView = glm::mat3_cast(glm::conjugate(object.rotation()));
  // Clamped so a camera set up wrongly still culls sensibly.
  view.tanY = std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) / 2);
  view.tanX = view.tanY * std::max(camera.aspect, 0.01f);
  view.farClip = camera.farClip;
  return view;
}

// Bit n set: the point is outside frustum plane n. The near plane goes through the eye.
unsigned OutsidePlanes(const View& view, glm::vec3 point) {
  const float depth = -point.z;
  const float halfWidth = depth * view.tanX;
  const float halfHeight = depth * view.tanY;
  return (depth < 0 ? 1u : 0u) | (depth > view.farClip ? 2u : 0u) | (point.x > halfWidth ? 4u : 0u) |
         (point.x < -halfWidth ? 8u : 0u) | (point.y > halfHeight ? 16u : 0u) | (point.y < -halfHeight ? 32u : 0u);
}

// Conservative: out only when all 8 corners are outside the same plane.
bool OutsideFrustum(const View& view, const Box& box) {
  Box seen;
  seen.centre = view.toView * (box.centre - view.eye);
  for (int i = 0; i < 3; ++i) seen.axes[i] = view.toView * box.axes[i];
  unsigned outsideAll = ~0u;
  for (int corner = 0; corner < 8 && outsideAll; ++corner) outsideAll &= OutsidePlanes(view, Corner(seen, corner, 1));
  return outsideAll != 0;
}

glm::vec3 SamplePoint(const Box& box, int sample) {
  return sample == 0 ? box.centre : Corner(box, sample - 1, kPullIn);
}

// Where the eye stands against the box: along each box axis, in half-extents from the centre.
glm::vec3 EyeInBox(const Box& box, glm::vec3 eye) {
  glm::vec3 at;
  for (int i = 0; i < 3; ++i)
    at[i] = glm::dot(eye - box.centre, box.axes[i]) / std::max(glm::dot(box.axes[i], box.axes[i]), 1e-12f);
  return at;
}

bool Inside(glm::vec3 eyeInBox) { return glm::all(glm::lessThanEqual(glm::abs(eyeInBox), glm::vec3(1))); }

// A corner none of whose faces is turned to the eye is hidden by the body itself: not worth a ray.
bool HiddenByTheBody(int sample, glm::vec3 eyeInBox) {
  if (sample == 0) return false;
  for (int i = 0; i < 3; ++i)
    if ((((sample - 1) >> i) & 1 ? eyeInBox[i] : -eyeInBox[i]) > 1) return false;
  return true;
}

// The body's own colliders: on its object, above it or below it in the hierarchy.
bool SameBody(const SceneObject* hit, const SceneObject& owner) {
  if (!hit) return false;
  for (const SceneObject* object = hit; object; object = object->parent())
    if (object == &owner) return true;
  for (const SceneObject* object = owner.parent(); object; object = object->parent())
    if (object == hit) return true;
  return false;
}

bool LineIsClear(const PhysicsWorld& physics, LayerMask occluders, glm::vec3 eye, glm::vec3 point,
                 const SceneObject& owner) {
  const glm::vec3 line = point - eye;
  const float length = glm::length(line);
  if (length <= kTouching) return true;
  const std::optional<RayHit> hit = physics.RayCast(eye, line / length, length, occluders);
  // Meeting one of the body's own colliders first means the line got to the body.
  return !hit || hit->distance >= length || SameBody(hit->object, owner);
}

}  // namespace

void Visibility::Add(VisibleBody& body) {
  if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end()) bodies_.push_back(&body);
}

void Visibility::Remove(VisibleBody& body) { std::erase(bodies_, &body); }

void Visibility::Add(Camera& camera) {
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void Visibility::Remove(Camera& camera) { std::erase(cameras_, &camera); }

void Visibility::BeforeFrameSteps() {
  if (bodies_.empty()) return;
  GatherViews();
  const PhysicsWorld* physics = scene_.findSystem<PhysicsWorld>();
  for (VisibleBody* body : bodies_) body->visible_ = SeenByAny(*body, physics);
}

// The live cameras, each registered while it is live.
void Visibility::GatherViews() {
  views_.clear();
  for (const Camera* camera : cameras_) {
    const View view = MakeView(*camera);
    if (Finite(view))
      views_.push_back(view);
    else
      ReportBadPlacement(camera->object(), "camera");
  }
}

bool Visibility::SeenByAny(VisibleBody& body, const PhysicsWorld* physics) {
  if (views_.empty()) return false;
  const Box box = PlaceInWorld(body);
  if (!Finite(box)) {
    ReportBadPlacement(body.object(), "visible body");
    return false;
  }
  for (const View& view : views_) {
    if (OutsideFrustum(view, box)) continue;
    if (!physics || InSight(body, box, view, *physics)) return true;
  }
  return false;
}

void Visibility::ReportBadPlacement(const SceneObject& object, const char* what) {
  // Once a scene: the same fault would otherwise fill the log every frame.
  if (reportedBadPlacement_) return;
  reportedBadPlacement_ = true;
  scene_.engine().log().Error("render: the " + std::string(what) + " of \"" + object.Path() +
                              "\" is placed at a point that is not a number; it takes no part in culling");
}

bool Visibility::InSight(VisibleBody& body, const Box& box, const View& view, const PhysicsWorld& physics) const {
  const glm::vec3 eyeInBox = EyeInBox(box, view.eye);
  // Nothing stands between an eye and the body around it.
  if (Inside(eyeInBox)) return true;
  for (int step = 0; step < kSampleCount; ++step) {
    const int sample = (body.lastClearSample_ + step) % kSampleCount;
    if (HiddenByTheBody(sample, eyeInBox)) continue;
    if (LineIsClear(physics, occluders, view.eye, SamplePoint(box, sample), body.object())) {
      body.lastClearSample_ = sample;
      return true;
    }
  }
  return false;
}

}  // namespace engine
