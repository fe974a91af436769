#pragma once

#include "engine/scene/Part.h"

namespace engine {

// A camera on an object; it looks along the object's forward direction (-Z).
class Camera : public Cloneable<Camera> {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.05f;
  float farClip = 200;
  float aspect = 16.0f / 9.0f;  // width over height; the window sets it
  bool isMain = false;           // the scene's main camera

  // While live, the scene's culling pass looks through it.
  void OnEnabled() override;
  void OnDisabled() override;

  std::string_view kind() const override { return "Camera"; }
  void Describe(StateWriter& out) const override;
};

// The live camera marked main, else the first live camera; null when there is none.
Camera* MainCamera(const class Scene& scene);

}  // namespace engine
