#include "run/DeathScare.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/render/Noise.h"
#include "engine/render/VisibleBody.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiRect.h"
#include "run/CreatureFigures.h"

namespace murk {
namespace {

constexpr glm::vec2 kFaceSize{1500, 1500};  // reference pixels, taller than the screen
constexpr float kLunge = 0.3f;              // the face grows by this share as it comes
constexpr float kShake = 26;                // reference pixels

// The face of the creature whose body stands in the scene: there is at most one.
std::string FaceInScene(const engine::Scene& scene) {
  std::string face = kCreatures[0].face;
  scene.ForEachObject([&](engine::SceneObject& object) {
    const auto* body = object.Get<engine::VisibleBody>();
    if (body && body->live() && body->material == kCreatureMaterial) face = CreatureFace(body->mesh);
  });
  return face;
}

}  // namespace

void DeathScare::OnEnabled() {
  playing_.Stop();
  playing_ = StartRoutine(Play());
}

engine::Routine DeathScare::Play() {
  engine::SceneObject* picture = face ? face->Find("picture") : nullptr;
  if (!picture || !flash) co_return;
  picture->Get<engine::Image>()->picture = {FaceInScene(scene())};
  engine::UiRect& placed = *picture->Get<engine::UiRect>();
  face->SetActive(true);
  // The shake is a hash of the frame, not a draw of the run's random source.
  for (double shown = 0; shown < kFaceSeconds; shown += engine().clock().realFrameTime()) {
    const auto frame = static_cast<std::uint32_t>(engine().clock().frameCount());
    placed.size = kFaceSize * (1 + kLunge * static_cast<float>(shown / kFaceSeconds));
    placed.offset = (glm::vec2(engine::HashUnit(frame, 1), engine::HashUnit(frame, 2)) - 0.5f) * kShake;
    co_await engine::NextFrame();
  }
  face->SetActive(false);
  flash->SetActive(true);
  engine::Panel& light = *flash->Get<engine::Panel>();
  for (double shown = 0; shown < kFlashSeconds; shown += engine().clock().realFrameTime()) {
    const float t = static_cast<float>(shown / kFlashSeconds);
    light.colour = glm::vec4(glm::mix(glm::vec3(1, 0.97f, 0.92f), glm::vec3(0.7f, 0.02f, 0.02f), std::sqrt(t)), 1 - t);
    co_await engine::NextFrame();
  }
  flash->SetActive(false);
}

}  // namespace murk
