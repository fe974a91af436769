/*
 * Draws single surfaces of scenery chunks from meshes that already hold each light's share at
 * every corner, so flicker only changes the colours sent with a draw. Use names the scenery before
 * any Draw; a chunk's meshes are then baked when one of its surfaces is first wanted, and programs
 * are built per count of body lights and treatment. Each draw binds its own program, so a caller
 * that tracks the one in use must forget it afterwards.
 */
#include "engine/render/gl/SceneryPass.h"

#include <algorithm>
#include <string>

namespace engine {
namespace {

// Corners no further apart than this follow the lights' falloff closely enough to be interpolated:
// within a few per cent of the light's share between them, up a wall next to a ceiling light as on
// the floor below it.
constexpr BakeSteps kBakeSteps{.level = 1.0f, .rising = 0.5f};

}  // namespace

SceneryPass::SceneryPass(const Log& log) : log_(log) { ready_ = Made(0, 0).program.ready(); }

SceneryPass::Program& SceneryPass::Made(int spills, int treatment) {
  Program& made = programs_[std::clamp(spills, 0, shaders::kMaxSpills)][std::clamp(treatment, 0, ScreenTreatment::kVariants - 1)];
  if (made.made) return made;
  // Set before compiling, so a failed build is not repeated; Draw checks the program itself and
  // leaves the surface out.
  made.made = true;
  made.program = GlProgram("lit scenery", shaders::kLitSceneryVertex,
                           std::string(shaders::kTreatment) + shaders::kLitSceneryFragment, log_,
                           ScreenTreatment::Defines(treatment) + "#define SPILLS " + std::to_string(spills) + "\n");
  const auto at = [&](const char* name) { return made.program.Uniform(name); };
  made.lightColour = at("uLightColour"), made.fogPierce = at("uFogPierce"), made.glow = at("uGlow");
  made.spillPlace = at("uSpillPlace"), made.spillColour = at("uSpillColour");
  made.tint = at("uTint"), made.glowStrength = at("uGlowStrength"), made.view = ViewUniforms::Locate(made.program);
  return made;
}

// The same scenery, told by its address, keeps its baked meshes; another drops them all. Its
// chunks must exist by now, since the table is sized here.
void SceneryPass::Use(const Scenery& scenery) {
  if (source_.get() == &scenery) return;
  source_ = const_cast<Scenery&>(scenery);
  chunks_.clear();
  chunks_.resize(scenery.chunks.size());
}

const GpuMesh* SceneryPass::MeshFor(std::size_t chunk, std::size_t surface) {
  const Scenery* scenery = source_.get();
  if (!scenery || chunk >= chunks_.size()) return nullptr;
  auto& surfaces = chunks_[chunk];
  const SceneryChunk& source = scenery->chunks[chunk];
  // An empty list means not yet baked. All the chunk's surfaces are baked together, with the
  // lights' places but not this frame's colours.
  if (surfaces.empty()) {
    std::vector<const SceneryLight*> lights;
    for (int index : source.lights)
      if (index >= 0 && static_cast<std::size_t>(index) < scenery->lights.size())
        lights.push_back(&scenery->lights[static_cast<std::size_t>(index)]);
    for (const ScenerySurface& each : source.surfaces) {
      const LitMesh baked = BakeLitMesh(each.mesh, lights, kBakeSteps);
      // A surface that bakes to nothing keeps a null entry, so the later ones keep their numbers.
      surfaces.push_back(baked.empty() ? nullptr : std::make_unique<GpuMesh>(baked));
    }
  }
  return surface < surfaces.size() ? surfaces[surface].get() : nullptr;
}

SceneryPass::Program& SceneryPass::ProgramFor(int spills, const View& view) {
  Program& used = Made(spills, view.treatment ? view.treatment->variant() : 0);
  used.program.Use();
  if (used.preparedFrame == view.frame) return used;
  // The view's values stay in the program, so later draws of the same frame only need to bind it.
  used.preparedFrame = view.frame;
  used.view.Set(used.program, view.viewProjection, view.eye, view.atmosphere, view.treatment);
  return used;
}

void SceneryPass::Draw(std::size_t chunk, std::size_t surface, const Material& material, const ChunkLights& lights,
                       const View& view) {
  const GpuMesh* mesh = MeshFor(chunk, surface);
  if (!mesh || !ready()) return;
  Program& used = ProgramFor(lights.spillCount, view);
  // ready() answers for the plainest program alone; this variant may still have failed.
  if (!used.program.ready()) return;
  used.program.SetArray(used.lightColour, lights.colours, kBakedLights);
  // A program built with SPILLS 0 does not declare these arrays.
  if (lights.spillCount > 0) {
    used.program.SetArray(used.spillPlace, lights.spillPlaces, lights.spillCount);
    used.program.SetArray(used.spillColour, lights.spillColours, lights.spillCount);
  }
  used.program.Set(used.tint, material.tint);
  used.program.Set(used.glow, material.glow);
  used.program.Set(used.glowStrength, material.glowStrength);
  used.program.Set(used.fogPierce, material.fogPierce);
  mesh->Draw();
}

}  // namespace engine
