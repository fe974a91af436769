#include "controls/GazePointer.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "controls/GazeTarget.h"
#include "controls/HeadPose.h"
#include "engine/Engine.h"

namespace murk {
namespace {

struct TargetHit {
  float distance;
  GazeTarget* target;
};

// The list is complete before any fill is switched, so SetActive never runs inside the walk over
// the scene's objects.
std::vector<GazeTarget*> TargetsIn(engine::Scene& scene) {
  std::vector<GazeTarget*> targets;
  scene.ForEachObject([&](engine::SceneObject& object) {
    if (GazeTarget* target = object.Get<GazeTarget>(); target && target->live()) targets.push_back(target);
  });
  return targets;
}

}  // namespace

void GazePointer::EveryFrame() {
  if (!head) return;
  const std::vector<GazeTarget*> targets = TargetsIn(scene());
  std::vector<TargetHit> met;
  for (GazeTarget* target : targets)
    if (const float distance = target->HitDistance(head->position(), head->forward()); distance >= 0)
      met.push_back({distance, target});
  std::stable_sort(met.begin(), met.end(), [](const TargetHit& a, const TargetHit& b) { return a.distance < b.distance; });
  std::erase_if(hiddenUnderGaze_, [&](const engine::Ref<GazeTarget>& hidden) {
    return !hidden ||
           std::none_of(met.begin(), met.end(), [&](const TargetHit& hit) { return hit.target == hidden.get(); });
  });
  // The nearest control met hides the ones behind it; those wait for the gaze to leave them and come
  // back, so a panel closed by gaze does not hand the gaze on to a control it stood before.
  GazeTarget* nearest = met.empty() || HiddenUnderGaze(*met.front().target) ? nullptr : met.front().target;
  for (std::size_t i = 1; i < met.size(); ++i)
    if (!HiddenUnderGaze(*met[i].target)) hiddenUnderGaze_.emplace_back(*met[i].target);
  target_ = nearest;
  // Leaving first: a fill shared by two targets ends up shown when either is looked at.
  for (GazeTarget* target : targets)
    if (target != nearest && target->fill) target->fill->SetActive(false);
  if (nearest && nearest->fill) nearest->fill->SetActive(true);
}

bool GazePointer::HiddenUnderGaze(const GazeTarget& target) const {
  return std::any_of(hiddenUnderGaze_.begin(), hiddenUnderGaze_.end(),
                     [&](const engine::Ref<GazeTarget>& hidden) { return hidden.get() == &target; });
}

bool GazePointer::LookAt(std::string_view targetName) {
  for (GazeTarget* target : TargetsIn(scene())) {
    if (target->object().name() != targetName || !head) continue;
    const std::optional<glm::vec3> centre = target->Centre();
    if (!centre) return false;
    const glm::vec3 toward = *centre - head->position();
    // A head standing at the centre has no direction to face, and normalizing a zero vector would
    // give NaN.
    if (glm::length(toward) < 1e-5f) return false;
    head->SetRotation(glm::quatLookAt(glm::normalize(toward), glm::vec3(0, 1, 0)));
    return true;
  }
  return false;
}

void GazePointer::Describe(engine::StateWriter& out) const {
  const HeadPose pose = head ? PoseOf(head->localRotation()) : HeadPose{};
  out.Field("headYaw", pose.yaw);
  out.Field("headPitch", pose.pitch);
  out.Field("headRoll", pose.roll);
  out.Field("target", target_ ? target_->object().name() : std::string());
}

}  // namespace murk
