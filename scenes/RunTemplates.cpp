#include "scenes/RunTemplates.h"

#include "content/sounds/GameSounds.h"
#include "controls/SoundCaption.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/VisibleBody.h"
#include "engine/scene/Scene.h"

namespace murk {
namespace {

// Origins stand 0.6 units above the body's centre height (0.9 above the floor), so the floor is 1.5
// below them.
engine::SceneObject& Creature(engine::Scene& scene, const CreatureFigure& figure) {
  engine::SceneObject& creature = scene.CreateTemplate(figure.name);
  engine::VisibleBody& body = creature.Add<engine::VisibleBody>();
  body.center = figure.centre;
  body.halfExtents = figure.halfExtents;
  body.mesh = figure.mesh;
  body.material = std::string(kCreatureMaterial);
  // Heard across a few rooms, loudest close by.
  engine::AudioSource& voice = creature.Add<engine::AudioSource>();
  voice.nearDistance = 2.5f;
  voice.farDistance = 40;
  creature.Add<SoundCaption>(CaptionKind::CreatureScare);  // the run says when it is a phantom or behind
  return creature;
}

// Exit origins stand at the body's centre height, 0.9 above the floor.
engine::SceneObject& Exit(engine::Scene& scene, const char* name, const char* mesh) {
  engine::SceneObject& exit = scene.CreateTemplate(name);
  engine::VisibleBody& body = exit.Add<engine::VisibleBody>();
  body.center = {0, 0.2f, 0};
  body.halfExtents = {0.7f, 1.1f, 0.15f};
  body.mesh = mesh;
  body.material = "exit";
  constexpr int kExitLayer = 9;
  exit.Add<engine::Collider>(glm::vec3(0.7f, 1.1f, 0.15f), glm::vec3(0, 0.2f, 0), kExitLayer);
  engine::AudioSource& call = exit.Add<engine::AudioSource>();
  call.loop = true;
  // The call must carry across the whole maze for the player to follow it.
  call.nearDistance = 6;
  call.farDistance = 180;
  exit.Add<SoundCaption>(CaptionKind::ExitCall);
  return exit;
}

}  // namespace

std::vector<engine::Ref<engine::SceneObject>> BuildCreatureTemplates(engine::Scene& scene) {
  std::vector<engine::Ref<engine::SceneObject>> templates;
  for (const CreatureFigure& figure : kCreatures) templates.emplace_back(Creature(scene, figure));
  return templates;
}

std::vector<engine::Ref<engine::SceneObject>> BuildExitTemplates(engine::Scene& scene) {
  return {Exit(scene, "ExitDoor", "exit_door"), Exit(scene, "ExitArch", "exit_arch")};
}

engine::Curve CreatureDrift() {
  return engine::Curve({{0, 0, 0.6f, 0.6f}, {2, 0.8f, 0, 0}, {4, 0, -0.6f, -0.6f}, {6, -0.8f, 0, 0}, {8, 0, 0.6f, 0.6f}},
                       engine::Curve::Wrap::Loop);
}

std::vector<engine::Clip> NumberedClips(const std::string& stem, int count) {
  std::vector<engine::Clip> clips;
  for (int i = 1; i <= count; ++i) clips.push_back(GameSounds().Get(stem + std::to_string(i)));
  return clips;
}

}  // namespace murk
