/*
 * Gathers the scene's sceneries and post effects once at the start, then gives them full or
 * softened flicker depth and strength each time the watched settings have changed.
 */
#include "controls/ComfortLook.h"

#include "engine/scene/Scene.h"
#include "platform/Host.h"
#include "progress/Keys.h"
#include "progress/PlayerSettings.h"

namespace murk {

void ComfortLook::OnStart() {
  scene().ForEachObject([this](engine::SceneObject& object) {
    if (engine::Scenery* scenery = object.Get<engine::Scenery>()) sceneries_.emplace_back(scenery);
    if (engine::PostEffect* effect = object.Get<engine::PostEffect>()) effects_.emplace_back(effect);
  });
  // Checks the settings here already, so both lists must be filled first; an object added to the
  // scene later is not followed.
  EveryFrame();
}

void ComfortLook::EveryFrame() {
  if (!settings_.Changed(host_->prefs)) return;
  const float depth = PlayerSettingOn(host_->prefs, keys::kSoftFlicker) ? kSoftFlickerDepth : 1;
  const float strength = PlayerSettingOn(host_->prefs, keys::kSoftScreenEffects) ? kSoftScreenStrength : 1;
  for (const auto& scenery : sceneries_)
    if (scenery) scenery->flickerDepth = depth;
  for (const auto& effect : effects_)
    if (effect) effect->strength = strength;
}

}  // namespace murk
