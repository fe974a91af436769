/*
 * Lets the player calibrate brightness through the stored preference. Change only writes the
 * store; EveryFrame notices the change and updates both slider and mark from it, so changes made
 * elsewhere show up the same way.
 */
#include "frontend/BrightnessCheck.h"

#include "engine/render/RenderQuality.h"
#include "engine/scene/SceneObject.h"
#include "platform/Host.h"
#include "platform/Prefs.h"
#include "progress/Keys.h"
#include "progress/PlayerSettings.h"

namespace murk {

void BrightnessCheck::Change(float brightness) {
  if (const PlayerSetting* setting = FindPlayerSetting(keys::kBrightness))
    WritePlayerSetting(host_->prefs, *setting, brightness);
}

void BrightnessCheck::Done() {
  host_->prefs.SetInt(keys::kBrightnessChecked, 1);
  object().SetActive(false);
}

void BrightnessCheck::EveryFrame() {
  if (!settings_.Changed(host_->prefs)) return;
  const float brightness = ReadPlayerSetting(host_->prefs, keys::kBrightness);
  if (slider) slider->value = brightness;
  // Only the colour is lifted; alpha stays 1.
  if (mark) mark->color = glm::vec4(engine::Lifted(glm::vec3(kMarkShade), brightness), 1);
}

}  // namespace murk
