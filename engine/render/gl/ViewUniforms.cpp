/*
 * Splits finding the view's uniforms by name from writing their values by location. Locations
 * belong to the program they were looked up in, so Set needs the same program that Locate was
 * given.
 */
#include "engine/render/gl/ViewUniforms.h"

namespace engine {

ViewUniforms ViewUniforms::Locate(const GlProgram& program) {
  return {.viewProjection = program.Uniform("uViewProjection"),
          .eye = program.Uniform("uEye"),
          .ambient = program.Uniform("uAmbient"),
          .fogColour = program.Uniform("uFogColour"),
          .fogDensity = program.Uniform("uFogDensity"),
          .texture = program.Uniform("uTexture")};
}

void ViewUniforms::Set(const GlProgram& program, const glm::mat4& viewProjectionValue, glm::vec3 eyeValue,
                       const Atmosphere& atmosphere, const ScreenTreatment* treatment) const {
  program.Set(viewProjection, viewProjectionValue);
  program.Set(eye, eyeValue);
  program.Set(ambient, atmosphere.ambient);
  program.Set(fogColour, atmosphere.fogColour);
  program.Set(fogDensity, atmosphere.fogDensity);
  // A sampler uniform holds a texture unit's number, not a texture's name.
  program.Set(texture, 0);
  // With no treatment, its uniforms are left untouched.
  if (treatment) treatment->Apply(program);
}

}  // namespace engine
