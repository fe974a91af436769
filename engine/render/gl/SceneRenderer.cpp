#include "engine/render/gl/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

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

SceneRenderer::SceneRenderer(RenderContent& content, const Log& log)
    : content_(content), log_(log), program_("scene", shaders::kSceneVertex, shaders::kSceneFragment, log) {
  if (!program_.ready()) return;
  const auto at = [&](const char* name) { return program_.Uniform(name); };
  uniforms_ = {at("uModel"),       at("uNormalMatrix"), at("uViewProjection"), at("uTexture"),    at("uTint"),
               at("uGlow"),        at("uGlowStrength"), at("uSheen"),          at("uFogPierce"),  at("uLightCount"),
               at("uLightPlace"),  at("uLightColour"),  at("uEye"),            at("uAmbient"),    at("uFogColour"),
               at("uFogDensity")};
  TextureData white(1, 1, false);
  white.Set(0, 0, glm::vec4(1));
  white_ = std::make_unique<GpuTexture>(white);
  cube_ = std::make_unique<GpuMesh>(UnitCube());
  panel_ = std::make_unique<GpuMesh>(DownwardPanel());
}

SceneRenderer::~SceneRenderer() = default;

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
  program_.Use();
  program_.Set(uniforms_.viewProjection, viewProjection);
  program_.Set(uniforms_.eye, eye);
  program_.Set(uniforms_.ambient, atmosphere.ambient);
  program_.Set(uniforms_.fogColour, atmosphere.fogColour);
  program_.Set(uniforms_.fogDensity, atmosphere.fogDensity);
  program_.Set(uniforms_.texture, 0);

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

void SceneRenderer::SendLights(const std::vector<const Light*>& chosen) {
  glm::vec4 places[shaders::kMaxLights];
  glm::vec3 colours[shaders::kMaxLights];
  const int count = std::min(static_cast<int>(chosen.size()), lightsPerDraw_);
  for (int i = 0; i < count; ++i) {
    places[i] = glm::vec4(chosen[static_cast<std::size_t>(i)]->position, chosen[static_cast<std::size_t>(i)]->range);
    colours[i] = chosen[static_cast<std::size_t>(i)]->colour;
  }
  program_.Set(uniforms_.lightCount, count);
  program_.SetArray(uniforms_.lightPlace, places, count);
  program_.SetArray(uniforms_.lightColour, colours, count);
}

// The body lights that reach the box come first (they are few and bright), then the scenery's own.
void SceneRenderer::UseLights(const std::vector<int>& sceneryLights, const Bounds& reach) {
  std::vector<const Light*> chosen;
  for (const Light& spill : spills_)
    if (DistanceToBox(spill.position, reach) < spill.range) chosen.push_back(&spill);
  for (int index : sceneryLights)
    if (index >= 0 && static_cast<std::size_t>(index) < sceneryLights_.size())
      chosen.push_back(&sceneryLights_[static_cast<std::size_t>(index)]);
  SendLights(chosen);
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
  SendLights(chosen);
}

void SceneRenderer::UseMaterial(const std::string& name, float brightness) {
  const Material& material = MaterialFor(name);
  TextureFor(material.texture).Bind(0);
  program_.Set(uniforms_.tint, material.tint);
  program_.Set(uniforms_.glow, material.glow);
  program_.Set(uniforms_.glowStrength, material.glowStrength * brightness);
  program_.Set(uniforms_.sheen, material.sheen);
  program_.Set(uniforms_.fogPierce, material.fogPierce);
}

void SceneRenderer::SetModel(const glm::mat4& model) {
  program_.Set(uniforms_.model, model);
  program_.Set(uniforms_.normalMatrix, glm::transpose(glm::inverse(glm::mat3(model))));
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
  SetModel(glm::mat4(1));
  for (const auto& [distance, index] : inView) {
    const SceneryChunk& chunk = scenery.chunks[index];
    UseLights(chunk.lights, chunk.bounds);
    for (std::size_t surface = 0; surface < chunk.surfaces.size(); ++surface) {
      const GpuMesh* mesh = scenery_.chunks[index][surface].get();
      if (!mesh) continue;
      UseMaterial(chunk.surfaces[surface].material);
      mesh->Draw();
    }
  }
}

void SceneRenderer::DrawLightPanels(const Scenery& scenery, glm::vec3 eye, const Frustum& frustum, float fogReach) {
  if (scenery.lightPanelMaterial.empty()) return;
  program_.Set(uniforms_.lightCount, 0);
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
