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
#include "engine/render/RenderContent.h"
#include "engine/render/VisibleBody.h"
#include "engine/render/gl/Shaders.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

const Scenery* FindScenery(const Scene& scene) {
  const Scenery* found = nullptr;
  scene.ForEachObject([&](SceneObject& object) {
    if (found) return;
    const Scenery* scenery = object.Get<Scenery>();
    if (scenery && scenery->live()) found = scenery;
  });
  return found;
}

template <class Visit>
void ForEachDrawnBody(const Scene& scene, Visit visit) {
  scene.ForEachObject([&](SceneObject& object) {
    for (const auto& part : object.parts())
      if (const auto* body = dynamic_cast<const VisibleBody*>(part.get()); body && body->visible()) visit(*body);
  });
}

glm::mat4 ViewOf(const SceneObject& eye) {
  return glm::mat4_cast(glm::conjugate(eye.rotation())) * glm::translate(glm::mat4(1), -eye.position());
}

float DistanceToBox(glm::vec3 point, const Bounds& box) {
  return glm::length(glm::max(glm::max(box.min - point, point - box.max), glm::vec3(0)));
}

MeshData UnitCube() {
  MeshData mesh;
  MeshBuilder(mesh).Box(glm::mat4(1), glm::vec4(1, 1, 1, 0));
  return mesh;
}

// A 1 x 1 face at the origin looking down (-Y), for light panels.
MeshData DownwardPanel() {
  MeshData mesh;
  MeshBuilder(mesh).Quad({-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, glm::vec4(1, 1, 1, 1));
  return mesh;
}

}  // namespace

SceneRenderer::SceneRenderer(RenderContent& content, const Log& log) : content_(content), log_(log) {
  if (!PassFor(0, false).program.ready()) return;
  TextureData white(1, 1, false);
  white.Set(0, 0, glm::vec4(1));
  white_ = std::make_unique<GpuTexture>(white);
  cube_ = std::make_unique<GpuMesh>(UnitCube());
  panel_ = std::make_unique<GpuMesh>(DownwardPanel());
}

SceneRenderer::~SceneRenderer() = default;

SceneRenderer::Pass& SceneRenderer::PassFor(int lights, bool sheen) {
  lights = std::clamp(lights, 0, shaders::kMaxLights);
  Pass& pass = passes_[lights][sheen ? 1 : 0];
  if (pass.made) return pass;
  pass.made = true;
  const std::string defines = "#define LIGHTS " + std::to_string(lights) + (sheen ? "\n#define SHEEN\n" : "\n");
  pass.program = GlProgram("scene", shaders::kSceneVertex, shaders::kSceneFragment, log_, defines);
  const auto at = [&](const char* name) { return pass.program.Uniform(name); };
  pass.uniforms = {at("uModel"),       at("uNormalMatrix"), at("uViewProjection"), at("uTexture"),   at("uTint"),
                   at("uGlow"),        at("uGlowStrength"), at("uSheen"),          at("uFogPierce"), at("uLightPlace"),
                   at("uLightColour"), at("uEye"),          at("uAmbient"),        at("uFogColour"), at("uFogDensity")};
  return pass;
}

void SceneRenderer::ReportOnce(const std::string& what) {
  if (reported_.insert(what).second) log_.Error("render: " + what);
}

const Material& SceneRenderer::MaterialFor(const std::string& name) {
  auto found = materials_.find(name);
  if (found != materials_.end()) return found->second;
  std::optional<Material> material = content_.MaterialNamed(name);
  if (!material) ReportOnce("no material named \"" + name + "\"; drawn plain white");
  return materials_.emplace(name, material.value_or(Material{})).first->second;
}

const GpuTexture& SceneRenderer::TextureFor(const std::string& name) {
  if (name.empty()) return *white_;
  auto found = textures_.find(name);
  if (found == textures_.end()) {
    std::optional<TextureData> picture = content_.Texture(name);
    if (!picture || picture->empty()) ReportOnce("no texture named \"" + name + "\"");
    found = textures_.emplace(name, picture && !picture->empty() ? std::make_unique<GpuTexture>(*picture) : nullptr).first;
  }
  return found->second ? *found->second : *white_;
}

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

void SceneRenderer::Upload(const Scenery& scenery) {
  scenery_.chunks.clear();
  scenery_.source = const_cast<Scenery&>(scenery);
  for (const SceneryChunk& chunk : scenery.chunks) {
    auto& surfaces = scenery_.chunks.emplace_back();
    for (const ScenerySurface& surface : chunk.surfaces)
      surfaces.push_back(surface.mesh.empty() ? nullptr : std::make_unique<GpuMesh>(surface.mesh));
  }
}

void SceneRenderer::Draw(Scene& scene, glm::ivec2 size, const RenderQuality& quality, double seconds) {
  const Scenery* scenery = FindScenery(scene);
  const Atmosphere atmosphere = scenery ? scenery->atmosphere : Atmosphere{};
  glClearColor(atmosphere.fogColour.r, atmosphere.fogColour.g, atmosphere.fogColour.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const Camera* camera = MainCamera(scene);
  if (!camera || !ready()) return;
  if (scenery && scenery_.source.get() != scenery) Upload(*scenery);
  lightsPerDraw_ = std::clamp(quality.lightsPerDraw, 0, shaders::kMaxLights);

  const float aspect = static_cast<float>(size.x) / static_cast<float>(std::max(size.y, 1));
  const glm::mat4 projection = glm::perspective(glm::radians(std::clamp(camera->fieldOfView, 1.0f, 179.0f)), aspect,
                                                std::max(camera->nearClip, 0.01f), std::max(camera->farClip, 0.1f));
  const glm::mat4 viewProjection = projection * ViewOf(camera->object());
  const glm::vec3 eye = camera->object().position();
  const Frustum frustum(viewProjection);
  // Beyond this the fog has swallowed everything.
  const float fogReach = atmosphere.fogDensity > 0 ? 2.2f / atmosphere.fogDensity : camera->farClip;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  ++frame_;
  view_ = {viewProjection, eye, atmosphere};
  pass_ = nullptr;

  GatherLights(scene, scenery, seconds);
  if (scenery) {
    DrawScenery(*scenery, eye, frustum, fogReach);
    DrawLightPanels(*scenery, eye, frustum, fogReach);
  }
  DrawBodies(scene);
  glBindVertexArray(0);
}

void SceneRenderer::GatherLights(Scene& scene, const Scenery* scenery, double seconds) {
  sceneryLights_.clear();
  if (scenery)
    for (std::size_t i = 0; i < scenery->lights.size(); ++i) {
      const SceneryLight& light = scenery->lights[i];
      const float flicker = FlickerAt(light.flicker, seconds, static_cast<unsigned>(i));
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

void SceneRenderer::KeepLights(const std::vector<const Light*>& chosen) {
  lightCount_ = std::min(static_cast<int>(chosen.size()), lightsPerDraw_);
  for (int i = 0; i < lightCount_; ++i) {
    const Light& light = *chosen[static_cast<std::size_t>(i)];
    lightPlaces_[i] = glm::vec4(light.position, 1 / std::max(light.range, 0.001f));
    lightColours_[i] = light.colour;
  }
}

void SceneRenderer::UsePass(int lights, bool sheen) {
  Pass& pass = PassFor(lights, sheen);
  if (pass_ != &pass) pass.program.Use();
  pass_ = &pass;
  if (pass.preparedFrame == frame_) return;
  pass.preparedFrame = frame_;
  const Uniforms& at = pass.uniforms;
  pass.program.Set(at.viewProjection, view_.viewProjection);
  pass.program.Set(at.eye, view_.eye);
  pass.program.Set(at.ambient, view_.atmosphere.ambient);
  pass.program.Set(at.fogColour, view_.atmosphere.fogColour);
  pass.program.Set(at.fogDensity, view_.atmosphere.fogDensity);
  pass.program.Set(at.texture, 0);
}

// The body lights that reach the box come first (they are few and bright), then the scenery's own.
void SceneRenderer::UseLights(const std::vector<int>& sceneryLights, const Bounds& reach) {
  std::vector<const Light*> chosen;
  for (const Light& spill : spills_)
    if (DistanceToBox(spill.position, reach) < spill.range) chosen.push_back(&spill);
  for (int index : sceneryLights)
    if (index >= 0 && static_cast<std::size_t>(index) < sceneryLights_.size())
      chosen.push_back(&sceneryLights_[static_cast<std::size_t>(index)]);
  KeepLights(chosen);
}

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
  pass_->program.Set(pass_->uniforms.normalMatrix, glm::transpose(glm::inverse(glm::mat3(model))));
}

void SceneRenderer::DrawScenery(const Scenery& scenery, glm::vec3 eye, const Frustum& frustum, float fogReach) {
  std::vector<std::pair<float, std::size_t>> inView;
  for (std::size_t i = 0; i < scenery.chunks.size(); ++i) {
    const Bounds& bounds = scenery.chunks[i].bounds;
    const float distance = DistanceToBox(eye, bounds);
    if (distance < fogReach && frustum.Touches(bounds)) inView.emplace_back(distance, i);
  }
  // Near first, so the depth test spares the shading of what lies behind.
  std::sort(inView.begin(), inView.end());
  for (const auto& [distance, index] : inView) {
    const SceneryChunk& chunk = scenery.chunks[index];
    UseLights(chunk.lights, chunk.bounds);
    for (std::size_t surface = 0; surface < chunk.surfaces.size(); ++surface) {
      const GpuMesh* mesh = scenery_.chunks[index][surface].get();
      if (!mesh) continue;
      UseMaterial(chunk.surfaces[surface].material);
      SetModel(glm::mat4(1));
      mesh->Draw();
    }
  }
}

void SceneRenderer::DrawLightPanels(const Scenery& scenery, glm::vec3 eye, const Frustum& frustum, float fogReach) {
  if (scenery.lightPanelMaterial.empty()) return;
  lightCount_ = 0;
  const float radius = glm::length(scenery.lightPanelSize) / 2;
  for (std::size_t i = 0; i < scenery.lights.size(); ++i) {
    const SceneryLight& light = scenery.lights[i];
    const glm::vec3 centre(light.position.x, scenery.lightPanelHeight, light.position.z);
    if (glm::length(centre - eye) > fogReach + radius || !frustum.Touches(centre, radius)) continue;
    UseMaterial(scenery.lightPanelMaterial, sceneryLights_[i].flicker);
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
  if (const GpuMesh* mesh = MeshFor(body.mesh)) {
    SetModel(toWorld);
    mesh->Draw();
    return;
  }
  SetModel(glm::scale(glm::translate(toWorld, body.center), body.halfExtents));
  cube_->Draw();
}

}  // namespace engine
