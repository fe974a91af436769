#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Tracked.h"
#include "engine/render/Material.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/Scenery.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GpuMesh.h"
#include "engine/render/gl/GpuTexture.h"
#include "engine/render/gl/SceneryPass.h"
#include "engine/render/gl/ScreenTreatment.h"
#include "engine/render/gl/Shaders.h"
#include "engine/render/gl/ViewUniforms.h"

namespace engine {

class Log;
struct RenderView;
class RenderContent;
class Scene;
class VisibleBody;

// Draws a scene's world as its main camera sees it: the scenery's chunks that reach into the view
// and out of the fog, its lights' panels, and every visible body the culling pass found seen
// (VisibleBody::visible()), each with the few lights that reach it. There is one program for each
// count of lights, with and without highlights, so a draw pays for the lights and sheen it has.
class SceneRenderer {
 public:
  SceneRenderer(RenderContent& content, const Log& log);
  ~SceneRenderer();
  bool ready() const { return passes_[0][0][0].program.ready() && scenery_.ready(); }

  // Into the bound frame, over the view's viewport, which is cleared to the air's fog first (all
  // that is done without a view); `seconds` drives the flicker; every pixel drawn takes `treatment`.
  // With `backdropFollows` (a backdrop can be drawn over what is left at the far depth), only the
  // depth is cleared where the view may leave pixels undrawn, and the answer is whether it may: the
  // backdrop is then due.
  bool Draw(Scene& scene, const RenderView* view, const RenderQuality& quality, double seconds,
            const ScreenTreatment& treatment, bool backdropFollows = false);
  // What the last frame left where nothing was drawn.
  glm::vec3 backdrop() const { return backdrop_; }

 private:
  struct Light {
    glm::vec3 position;
    glm::vec3 colour;  // colour times intensity times flicker
    float range;
    float flicker;
  };
  struct Uniforms {
    int model, normalMatrix, tint, glow, glowStrength, sheen, fogPierce, lightPlace, lightColour;
    ViewUniforms view;
  };
  struct Pass {
    GlProgram program;
    Uniforms uniforms{};
    bool made = false;        // built on first use: most frames need only a few of them
    long preparedFrame = -1;  // the frame its view and air were last set for
  };
  // What one frame's passes share.
  struct View {
    glm::mat4 viewProjection;
    glm::vec3 eye;
    Atmosphere atmosphere;
    ScreenTreatment treatment;
  };
  void DrawScenery(const Scenery& scenery, glm::vec3 eye, const class Frustum& frustum, float fogReach);
  void DrawLightPanels(const Scenery& scenery, glm::vec3 eye, const class Frustum& frustum, float fogReach);
  // Whether the box is over a cell the eye sees into; all is when the scenery has no map of its walls.
  bool Seen(const Scenery& scenery, const Bounds& box) const;
  bool Encloses(const Scenery* scenery, const RenderView& view, float fogReach) const;
  void ClearView(const RenderView* view, glm::vec3 colour, bool clearColour) const;
  void DrawBodies(Scene& scene);
  void DrawBody(const VisibleBody& body);
  void GatherLights(Scene& scene, const Scenery* scenery, double seconds);
  SceneryPass::ChunkLights LightsOf(const SceneryChunk& chunk) const;
  void UseLightsNear(glm::vec3 point, float radius);
  void KeepLights(const std::vector<const Light*>& chosen);
  // Sets the program for the kept lights and the material, then both; the model comes after.
  void UseMaterial(const std::string& name, float brightness = 1);
  void UsePass(int lights, bool sheen);
  Pass& PassFor(int lights, bool sheen, int treatment);
  void SetModel(const glm::mat4& model);
  const Material& MaterialFor(const std::string& name);
  const GpuTexture& TextureFor(const std::string& name);
  const GpuMesh* MeshFor(const std::string& name);
  void ReportOnce(const std::string& what);

  RenderContent& content_;
  const Log& log_;
  Pass passes_[shaders::kMaxLights + 1][2][ScreenTreatment::kVariants];  // by light count, highlights, treatment
  Pass* pass_ = nullptr;                      // the one in use
  View view_{};
  glm::vec3 backdrop_{0};
  long frame_ = 0;
  std::unique_ptr<GpuTexture> white_;
  std::unique_ptr<GpuMesh> cube_;
  std::unique_ptr<GpuMesh> panel_;
  std::map<std::string, Material, std::less<>> materials_;
  std::map<std::string, std::unique_ptr<GpuTexture>, std::less<>> textures_;
  std::map<std::string, std::unique_ptr<GpuMesh>, std::less<>> meshes_;
  std::set<std::string, std::less<>> reported_;
  SceneryPass scenery_;
  std::vector<Light> sceneryLights_;  // this frame's, flicker applied
  std::vector<Light> spills_;         // lights cast by this frame's visible bodies
  Sight sight_;                       // what the eye sees of the scenery's map this frame
  int lightsPerDraw_ = 8;
  bool blendMipLevels_ = true;
  // The lights of the coming draws, as the program takes them.
  int lightCount_ = 0;
  glm::vec4 lightPlaces_[shaders::kMaxLights]{};
  glm::vec3 lightColours_[shaders::kMaxLights]{};
};

}  // namespace engine
