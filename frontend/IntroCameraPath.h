#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Behaviour.h"

namespace murk {

// The intro's camera move: glides its object through the waypoints so that it reaches the last one
// after `duration` seconds of game time, turning smoothly toward where it goes.
class IntroCameraPath : public engine::Cloneable<IntroCameraPath, engine::Behaviour> {
 public:
  IntroCameraPath() : Cloneable(engine::kEveryFrame) {}

  // Set up in the scene.
  std::vector<glm::vec3> waypoints;
  float duration = 35;
  float turnRate = 2.5f;  // how fast the view swings toward the path, per second

  void OnStart() override;
  void EveryFrame() override;
  // Puts the camera at the path's end at once, as a skipped sequence ends.
  void JumpToEnd();

  // Where the path is after `seconds`, and the direction it runs there.
  glm::vec3 PositionAt(float seconds) const;
  glm::vec3 DirectionAt(float seconds) const;
  float length() const;

  std::string_view kind() const override { return "IntroCameraPath"; }
  void Describe(engine::StateWriter& out) const override { out.Field("elapsed", elapsed_); }

 private:
  float elapsed_ = 0;
};

}  // namespace murk
