#pragma once

#include <glm/glm.hpp>

#include "engine/render/Scenery.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/ScreenTreatment.h"

namespace engine {

// The uniforms each lit pass takes from the frame's view, set once a frame per program: where the
// scene is seen from, its air, the pictures' texture unit (0) and the screen's treatment.
struct ViewUniforms {
  int viewProjection = -1, eye = -1, ambient = -1, fogColour = -1, fogDensity = -1, texture = -1;

  static ViewUniforms Locate(const GlProgram& program);
  void Set(const GlProgram& program, const glm::mat4& viewProjection, glm::vec3 eye, const Atmosphere& atmosphere,
           const ScreenTreatment* treatment) const;
};

}  // namespace engine
