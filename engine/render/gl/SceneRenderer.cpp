/*
 * Draws one view of a scene in a fixed order: the lights are gathered first, then the scenery's
 * chunks from near to far, the light panels and the bodies. Materials, textures and meshes are
 * fetched by name on first use and kept, failures included, so a missing one costs a single lookup
 * and a single log line. Draws outside the baked scenery share the kept lights and the program in
 * use, and need their steps in order: lights, then material, which picks the program, then model
 * matrix. The frame counter tells each program when its view settings are stale.
 */
#include "engine/render/gl/SceneRenderer.h"

#include "engine/render/gl/GlApi.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderView.h"
#include "engine/render/RenderContent.h"
#include "engine/render/VisibleBody.h"
#include "engine/render/gl/Shaders.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// The first live scenery in the scene's order wins; once one is found, the walk passes over the
// remaining objects.
Scenery* FindScenery(const Scene& scene) {
  Scenery* found = nullptr;
  scene.ForEachObject([&](SceneObject& object) {
    if (found) return;
    Scenery* scenery = object.Get<Scenery>();
    if (scenery && scenery->live()) found = scenery;
  });
  return found;
}

// Goes through an object's parts instead of asking for one body, so an object with several visible
// bodies has each of them visited.
template <class Visit>
void ForEachDrawnBody(const Scene& scene, Visit visit) {
  scene.ForEachObject([&](SceneObject& object) {
    for (const auto& part : object.parts())
      if (const auto* body = dynamic_cast<const VisibleBody*>(part.get()); body && body->visible()) visit(*body);
  });
}

// On each axis at most one difference is positive, and none is inside the box, where the answer is
// 0. For a box from 0 to 2 and the point (5, 1, 1), the larger differences are (3, -1, -1), cut to
// (3, 0, 0): distance 3.
float DistanceToBox(glm::vec3 point, const Bounds& box) {
  return glm::length(glm::max(glm::max(box.min - point, point - box.max), glm::vec3(0)));
}

MeshData UnitCube() {
  MeshData mesh;
  // The colour's alpha is the shader's own share of glow, so 0 leaves the glow to the material
  // alone.
  MeshBuilder(mesh).Box(glm::mat4(1), glm::vec4(1, 1, 1, 0));
  return mesh;
}

// A 1 x 1 face at the origin looking down (-Y), for light panels.
MeshData DownwardPanel() {
  MeshData mesh;
  // Alpha 1 makes the panel glow fully: the shader then takes the material's glow strength in
  // place of the light falling on it, which is why panels are drawn with no lights.
  MeshBuilder(mesh).Quad({-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, glm::vec4(1, 1, 1, 1));
  return mesh;
}

}  // namespace

// When the plainest program fails to build, the white texture, cube and panel stay null. ready()
// is then false, and Draw returns before anything reaches for them.
SceneRenderer::SceneRenderer(RenderContent& content, const Log& log) : content_(content), log_(log), scenery_(log) {
  if (!PassFor(0, false, 0).program.ready()) return;
  TextureData white(1, 1, false);
  white.Set(0, 0, glm::vec4(1));
  white_ = std::make_unique<GpuTexture>(white);
  cube_ = std::make_unique<GpuMesh>(UnitCube());
  panel_ = std::make_unique<GpuMesh>(DownwardPanel());
}

SceneRenderer::~SceneRenderer() = default;

// Builds a program the first time its combination is asked for. The clamps keep the indices inside
// the table, so an excessive light count gets the largest program.
SceneRenderer::Pass& SceneRenderer::PassFor(int lights, bool sheen, int treatment) {
  lights = std::clamp(lights, 0, shaders::kMaxLights);
  treatment = std::clamp(treatment, 0, ScreenTreatment::kVariants - 1);
  Pass& pass = passes_[lights][sheen ? 1 : 0][treatment];
  if (pass.made) return pass;
  // Marked before building, so a program that fails is not compiled again on every draw.
  pass.made = true;
  // With 3 lights, sheen and treatment 5 this gives LIFT, TREAT, DETAIL 0, LIGHTS 3 and SHEEN.
  const std::string defines = ScreenTreatment::Defines(treatment) + "#define LIGHTS " + std::to_string(lights) +
                              (sheen ? "\n#define SHEEN\n" : "\n");
  pass.program = GlProgram("scene", shaders::kSceneVertex, std::string(shaders::kTreatment) + shaders::kSceneFragment,
                           log_, defines);
  const auto at = [&](const char* name) { return pass.program.Uniform(name); };
  // Filled by position: the names must follow the order in which Uniforms declares its fields, and
  // a swapped pair of ints would still compile.
  pass.uniforms = {at("uModel"),        at("uNormalMatrix"), at("uTint"),
                   at("uGlow"),         at("uGlowStrength"), at("uSheen"),
                   at("uFogPierce"),    at("uLightPlace"),   at("uLightColour"),
                   ViewUniforms::Locate(pass.program)};
  return pass;
}

void SceneRenderer::ReportOnce(const std::string& what) {
  if (reported_.insert(what).second) log_.Error("render: " + what);
}

// A missing material is stored as a default one, so the content is asked once per name. The
// reference stays good while others are added, since a std::map does not move its entries.
const Material& SceneRenderer::MaterialFor(const std::string& name) {
  auto found = materials_.find(name);
  if (found != materials_.end()) return found->second;
  std::optional<Material> material = content_.MaterialNamed(name);
  if (!material) ReportOnce("no material named \"" + name + "\"; drawn plain white");
  return materials_.emplace(name, material.value_or(Material{})).first->second;
}

// A null entry remembers a picture that was missing or empty, and white stands in for it, leaving
// the tint and vertex colours to show.
const GpuTexture& SceneRenderer::TextureFor(const std::string& name) {
  if (name.empty()) return *white_;
  auto found = textures_.find(name);
  if (found == textures_.end()) {
    std::optional<TextureData> picture = content_.Texture(name);
    if (!picture || picture->empty()) ReportOnce("no texture named \"" + name + "\"");
    found = textures_.emplace(name, picture && !picture->empty() ? std::make_unique<GpuTexture>(*picture) : nullptr).first;
    // A texture loaded later takes the current setting here; Draw only updates the loaded ones
    // when the setting changes.
    if (found->second) found->second->BlendMipLevels(blendMipLevels_);
  }
  return found->second ? *found->second : *white_;
}

// Null means that the caller draws the box: silently for a body with no mesh name, with one report
// for a name that yields nothing.
const GpuMesh* SceneRenderer::MeshFor(const std::string& name) {
  if (name.empty()) return nullptr;
  auto found = meshes_.find(name);
  if (found == meshes_.end()) {
    std::optional<MeshData> mesh = content_.Mesh(name);
    if (!mesh || mesh->empty()) ReportOnce("no mesh named \"" + name + "\"; its box is drawn instead");
    found = meshes_.emplace(name, mesh && !mesh->empty() ? std::make_unique<GpuMesh>(*mesh) : nullptr).first;
  }
  return found->second.get();
}

bool SceneRenderer::Draw(Scene& scene, const RenderView* view, const RenderQuality& quality, double seconds,
                         const ScreenTreatment& treatment, bool backdropFollows) {
  Scenery* scenery = FindScenery(scene);
  // Must come before the scenery pass sizes its table of meshes by the number of chunks.
  if (scenery) scenery->MakeChunks();
  const Atmosphere atmosphere = scenery ? scenery->atmosphere : Atmosphere{};
  backdrop_ = atmosphere.fogColour;
  // Beyond this the fog has swallowed everything.
  const float fogReach = !view ? 0 : atmosphere.fogDensity > 0 ? 2.2f / atmosphere.fogDensity : view->farClip;
  // At a fog density of 0.05 the reach is 44, where exp(-2.2 * 2.2) leaves under 1% of a surface's
  // colour if its material does not pierce the fog.
  sight_ = scenery && view ? SeenCells(scenery->sight, view->eye, fogReach) : Sight{};
  const bool drawn = view && ready();
  // `drawn` is tested first because it is false without a view, which keeps the null pointer from
  // being dereferenced.
  const bool backdrop = backdropFollows && !(drawn && Encloses(scenery, *view, fogReach));
  ClearView(view, atmosphere.fogColour, !backdrop);
  if (!drawn) return backdrop;
  if (scenery) scenery_.Use(*scenery);
  // The light arrays and the table of programs have room for kMaxLights and no more.
  lightsPerDraw_ = std::clamp(quality.lightsPerDraw, 0, shaders::kMaxLights);
  if (quality.blendMipLevels != blendMipLevels_) {
    blendMipLevels_ = quality.blendMipLevels;
    for (const auto& [name, texture] : textures_)
      if (texture) texture->BlendMipLevels(blendMipLevels_);
  }

  const glm::mat4 viewProjection = view->projection * view->view;
  const Frustum frustum(viewProjection);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  // Counts calls, not screen refreshes, so two views drawn in one refresh each get their own
  // camera and fog. It has to move whenever view_ is refilled, or programs would keep the previous
  // view's values.
  ++frame_;
  view_ = {viewProjection, view->eye, atmosphere, treatment};
  // Other drawing may have changed the program since the last call, so the first draw must bind
  // its own again.
  pass_ = nullptr;

  // Comes before all drawing, as chunks, panels and bodies read this frame's flicker or the
  // bodies' lights.
  GatherLights(scene, scenery, seconds);
  if (scenery) {
    DrawScenery(*scenery, view->eye, frustum, fogReach);
    DrawLightPanels(*scenery, view->eye, frustum, fogReach);
  }
  DrawBodies(scene);
  glBindVertexArray(0);
  return backdrop;
}

// The scenery leaves nothing of the view undrawn when no line of sight runs on past the fog's reach
// through open cells: each ends on a wall, the floor or the ceiling of a cell seen, all drawn, and
// all nearer than the far clip (a seen cell reaches a cell's diagonal past the reach, and the walls'
// height above it).
bool SceneRenderer::Encloses(const Scenery* scenery, const RenderView& view, float fogReach) const {
  if (!scenery || sight_.pastReach) return false;
  const SightGrid& grid = scenery->sight;
  // The 1.5 covers a square cell's diagonal, about 1.414 sides. With a reach of 44, cells of 2 and
  // a height of 3, the far clip must lie beyond 44 + 3 + 3 = 50. Without fog the reach is the far
  // clip itself, so a map with any size fails this and the backdrop stays due.
  return view.farClip > fogReach + grid.cellSize * 1.5f + (grid.ceiling - grid.floor);
}

void SceneRenderer::ClearView(const RenderView* view, glm::vec3 colour, bool clearColour) const {
  if (view) {
    glViewport(view->viewport.x, view->viewport.y, view->viewport.z, view->viewport.w);
    glScissor(view->viewport.x, view->viewport.y, view->viewport.z, view->viewport.w);
    // glClear ignores the viewport but obeys the scissor; without it, clearing one view would wipe
    // its neighbours in the same frame.
    glEnable(GL_SCISSOR_TEST);
  }
  glClearColor(colour.r, colour.g, colour.b, 1);
  glClear(clearColour ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
}

// The scenery's lights keep their numbering, one entry each even when flickered to black, because
// chunks and panels look them up by index.
void SceneRenderer::GatherLights(Scene& scene, const Scenery* scenery, double seconds) {
  sceneryLights_.clear();
  if (scenery)
    for (std::size_t i = 0; i < scenery->lights.size(); ++i) {
      const SceneryLight& light = scenery->lights[i];
      const float flicker = scenery->FlickerOf(i, seconds);
      sceneryLights_.push_back({light.position, light.colour * light.intensity * flicker, light.range, flicker});
    }
  spills_.clear();
  ForEachDrawnBody(scene, [&](const VisibleBody& body) {
    const Material& material = MaterialFor(body.material);
    if (!material.spill) return;
    const glm::vec3 at = glm::vec3(body.object().localToWorld() * glm::vec4(material.spill->offset, 1));
    spills_.push_back({at, material.spill->colour * material.spill->intensity, material.spill->range, 1});
  });
}

// Lights past the limit are dropped from the end, so the caller's order is their priority.
void SceneRenderer::KeepLights(const std::vector<const Light*>& chosen) {
  lightCount_ = std::min(static_cast<int>(chosen.size()), lightsPerDraw_);
  for (int i = 0; i < lightCount_; ++i) {
    const Light& light = *chosen[static_cast<std::size_t>(i)];
    // A range of 5 is sent as 0.2, bringing the shader's falloff to 0 at distance 5; the floor of
    // 0.001 avoids a division by zero.
    lightPlaces_[i] = glm::vec4(light.position, 1 / std::max(light.range, 0.001f));
    lightColours_[i] = light.colour;
  }
}

// A program keeps its uniforms while others are in use, so the view is sent once per frame and
// program. The program is bound before that, as GL sets uniforms on the one in use.
void SceneRenderer::UsePass(int lights, bool sheen) {
  Pass& pass = PassFor(lights, sheen, view_.treatment.variant());
  if (pass_ != &pass) pass.program.Use();
  pass_ = &pass;
  if (pass.preparedFrame == frame_) return;
  pass.preparedFrame = frame_;
  pass.uniforms.view.Set(pass.program, view_.viewProjection, view_.eye, view_.atmosphere, &view_.treatment);
}

// Keeps lights whose range touches the sphere: with range 6 and radius 1, one at 6.5 counts and
// one at 7 does not. Lights cast by bodies go first, then the scenery's by distance, so the
// farthest of the scenery's are the first to be cut.
void SceneRenderer::UseLightsNear(glm::vec3 point, float radius) {
  std::vector<std::pair<float, const Light*>> near;
  for (const Light& light : sceneryLights_) {
    const float distance = glm::length(light.position - point);
    if (distance < light.range + radius) near.emplace_back(distance, &light);
  }
  std::sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<const Light*> chosen;
  for (const Light& spill : spills_)
    if (glm::length(spill.position - point) < spill.range + radius) chosen.push_back(&spill);
  for (const auto& [distance, light] : near) chosen.push_back(light);
  KeepLights(chosen);
}

void SceneRenderer::UseMaterial(const std::string& name, float brightness) {
  const Material& material = MaterialFor(name);
  // Goes first because it sets pass_, which every line below writes to. The light count is part of
  // the choice, so the lights must already be kept.
  UsePass(lightCount_, material.sheen > 0);
  TextureFor(material.texture).Bind(0);
  const Uniforms& at = pass_->uniforms;
  pass_->program.SetArray(at.lightPlace, lightPlaces_, lightCount_);
  pass_->program.SetArray(at.lightColour, lightColours_, lightCount_);
  pass_->program.Set(at.tint, material.tint);
  pass_->program.Set(at.glow, material.glow);
  pass_->program.Set(at.glowStrength, material.glowStrength * brightness);
  pass_->program.Set(at.sheen, material.sheen);
  pass_->program.Set(at.fogPierce, material.fogPierce);
}

void SceneRenderer::SetModel(const glm::mat4& model) {
  pass_->program.Set(pass_->uniforms.model, model);
  // The inverse transpose keeps normals at right angles to surfaces stretched unevenly: a scale of
  // 2 along x becomes 0.5 for normals. The model matrix must therefore be invertible.
  pass_->program.Set(pass_->uniforms.normalMatrix, glm::transpose(glm::inverse(glm::mat3(model))));
}

SceneryPass::ChunkLights SceneRenderer::LightsOf(const SceneryChunk& chunk) const {
  SceneryPass::ChunkLights lights;
  for (std::size_t i = 0; i < chunk.lights.size() && i < static_cast<std::size_t>(kBakedLights); ++i)
    if (const auto index = static_cast<std::size_t>(chunk.lights[i]); index < sceneryLights_.size())
      lights.colours[i] = sceneryLights_[index].colour;
  // Measured to the box and not its centre, so a light beside a wide chunk still counts. The first
  // kMaxSpills that reach it are taken, in the order gathered.
  for (const Light& spill : spills_)
    if (lights.spillCount < shaders::kMaxSpills && DistanceToBox(spill.position, chunk.bounds) < spill.range) {
      lights.spillPlaces[lights.spillCount] = glm::vec4(spill.position, 1 / std::max(spill.range, 0.001f));
      lights.spillColours[lights.spillCount++] = spill.colour;
    }
  return lights;
}

bool SceneRenderer::Seen(const Scenery& scenery, const Bounds& box) const {
  return sight_.cells.empty() || AnySeenUnder(scenery.sight, sight_.cells, box);
}

void SceneRenderer::DrawScenery(const Scenery& scenery, glm::vec3 eye, const Frustum& frustum, float fogReach) {
  std::vector<std::pair<float, std::size_t>> inView;
  for (std::size_t i = 0; i < scenery.chunks.size(); ++i) {
    const Bounds& bounds = scenery.chunks[i].bounds;
    const float distance = DistanceToBox(eye, bounds);
    // A chunk around the eye has distance 0 and passes the fog test; the search through seen cells
    // runs only for what the first two tests leave.
    if (distance <= fogReach && frustum.Touches(bounds) && Seen(scenery, bounds)) inView.emplace_back(distance, i);
  }
  // Near first, so the depth test spares the shading of what lies behind.
  std::sort(inView.begin(), inView.end());
  const SceneryPass::View view{view_.viewProjection, view_.eye, view_.atmosphere, frame_, &view_.treatment};
  for (const auto& [distance, index] : inView) {
    const SceneryChunk& chunk = scenery.chunks[index];
    const SceneryPass::ChunkLights lights = LightsOf(chunk);
    for (std::size_t surface = 0; surface < chunk.surfaces.size(); ++surface) {
      const Material& material = MaterialFor(chunk.surfaces[surface].material);
      // The scenery pass binds no texture itself and expects this one on unit 0.
      TextureFor(material.texture).Bind(0);
      scenery_.Draw(index, surface, material, lights, view);
    }
  }
  pass_ = nullptr;  // the scenery's programs were in use
}

void SceneRenderer::DrawLightPanels(const Scenery& scenery, glm::vec3 eye, const Frustum& frustum, float fogReach) {
  if (scenery.lightPanelMaterial.empty()) return;
  lightCount_ = 0;
  // Half the panel's diagonal, so the sphere used for the fog and frustum tests holds the whole
  // panel.
  const float radius = glm::length(scenery.lightPanelSize) / 2;
  for (std::size_t i = 0; i < scenery.lights.size(); ++i) {
    const SceneryLight& light = scenery.lights[i];
    const glm::vec3 centre(light.position.x, scenery.lightPanelHeight, light.position.z);
    const glm::vec3 half(scenery.lightPanelSize.x / 2, 0, scenery.lightPanelSize.y / 2);
    if (glm::length(centre - eye) > fogReach + radius || !frustum.Touches(centre, radius) ||
        !Seen(scenery, {centre - half, centre + half}))
      continue;
    // The panel dims in step with its own light, as both use the same flicker.
    UseMaterial(scenery.lightPanelMaterial, sceneryLights_[i].flicker);
    // The height is scaled by 1 although the panel is flat, because a 0 would leave SetModel a
    // matrix with no inverse.
    SetModel(glm::scale(glm::translate(glm::mat4(1), centre), glm::vec3(scenery.lightPanelSize.x, 1, scenery.lightPanelSize.y)));
    panel_->Draw();
  }
}

void SceneRenderer::DrawBodies(Scene& scene) {
  ForEachDrawnBody(scene, [&](const VisibleBody& body) { DrawBody(body); });
}

void SceneRenderer::DrawBody(const VisibleBody& body) {
  const glm::mat4 toWorld = body.object().localToWorld();
  const glm::vec3 centre = glm::vec3(toWorld * glm::vec4(body.center, 1));
  UseLightsNear(centre, glm::length(body.halfExtents));
  UseMaterial(body.material);
  // A mesh is drawn in the object's own space; the body's centre and half extents serve only the
  // search for lights and the box below.
  if (const GpuMesh* mesh = MeshFor(body.mesh)) {
    SetModel(toWorld);
    mesh->Draw();
    return;
  }
  // Scaled first, then moved: with centre (0, 1, 0) and half extents (0.5, 1, 0.5), the point (1,
  // 1, 1) lands at (0.5, 2, 0.5) in the object's space.
  SetModel(glm::scale(glm::translate(toWorld, body.center), body.halfExtents));
  cube_->Draw();
}

}  // namespace engine
