#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Tracked.h"
#include "engine/render/LitScenery.h"
#include "engine/render/Material.h"
#include "engine/render/Scenery.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GpuMesh.h"
#include "engine/render/gl/ScreenTreatment.h"
#include "engine/render/gl/Shaders.h"
#include "engine/render/gl/ViewUniforms.h"

namespace engine {

class Log;

// Draws a scenery's chunks with their light baked in. A chunk is baked (cut fine and weighed for
// its lights, LitScenery) the first time it is drawn, so a scene's first frame bakes only what it
// sees and a walk bakes a few chunks at a time; another scenery starts afresh.
class SceneryPass {
 public:
  // How the lights of one chunk stand this frame: its lights' colours (flicker applied), in the
  // chunk's order, and the body lights that reach it, each place with one over its range in w.
  struct ChunkLights {
    glm::vec3 colours[kBakedLights]{};
    int spillCount = 0;
    glm::vec4 spillPlaces[shaders::kMaxSpills]{};
    glm::vec3 spillColours[shaders::kMaxSpills]{};
  };
  struct View {
    glm::mat4 viewProjection{1};
    glm::vec3 eye{0};
    Atmosphere atmosphere;
    long frame = 0;  // which frame it is, so each program is set up for it once
    const ScreenTreatment* treatment = nullptr;
  };

  explicit SceneryPass(const Log& log);
  bool ready() const { return ready_; }

  void Use(const Scenery& scenery);
  // Surface `surface` of chunk `chunk`, its texture already bound to unit 0.
  void Draw(std::size_t chunk, std::size_t surface, const Material& material, const ChunkLights& lights, const View& view);

 private:
  struct Program {
    GlProgram program;
    int lightColour = -1, fogPierce = -1, glow = -1, spillPlace = -1, spillColour = -1, tint = -1, glowStrength = -1;
    ViewUniforms view;
    long preparedFrame = -1;
    bool made = false;
  };
  Program& ProgramFor(int spills, const View& view);
  Program& Made(int spills, int treatment);
  const GpuMesh* MeshFor(std::size_t chunk, std::size_t surface);

  const Log& log_;
  bool ready_ = false;
  Program programs_[shaders::kMaxSpills + 1][ScreenTreatment::kVariants];  // by spills, then treatment
  Ref<Scenery> source_;
  std::vector<std::vector<std::unique_ptr<GpuMesh>>> chunks_;  // per chunk, per surface; empty until baked
};

}  // namespace engine
