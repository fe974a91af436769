#pragma once

#include <vector>

#include "controls/GazeTarget.h"
#include "engine/scene/Behaviour.h"

namespace murk {

// The headset's pointer: every frame a ray from the head's centre along its facing is tested
// against the scene's gaze targets; the nearest one hit has its fill object active, every other
// target's fill is inactive. A target the ray met behind a nearer one gets the gaze only once the ray
// has left it and come back.
class GazePointer : public engine::Cloneable<GazePointer, engine::Behaviour> {
 public:
  GazePointer() : Cloneable(engine::kEveryFrame) {}

  engine::Ref<engine::SceneObject> head;

  void EveryFrame() override;
  // Turns the head to face the named target's centre; false when there is no such target.
  bool LookAt(std::string_view targetName);
  const GazeTarget* target() const { return target_.get(); }

  std::string_view kind() const override { return "GazePointer"; }
  void Describe(engine::StateWriter& out) const override;

 private:
  bool HiddenUnderGaze(const GazeTarget& target) const;

  engine::Ref<GazeTarget> target_;
  std::vector<engine::Ref<GazeTarget>> hiddenUnderGaze_;
};

}  // namespace murk
