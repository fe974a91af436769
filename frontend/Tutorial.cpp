#include "frontend/Tutorial.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Numbers.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Scene.h"
#include "platform/Host.h"
#include "platform/Prefs.h"
#include "platform/VrDisplay.h"
#include "progress/Keys.h"

namespace murk {

void Tutorial::OnStart() {
  startedAt_ = clock().gameClock();
  StartRoutine(StartUp());
}

void Tutorial::EveryFrame() {
  if (!timeLeftText) return;
  const double left = std::max(0.0, kTutorialSeconds - (clock().gameClock() - startedAt_));
  timeLeftText->text = "Back to the menu in " + std::to_string(engine::SaturatingInt32(std::ceil(left))) + " s";
}

engine::Routine Tutorial::StartUp() {
  // 1. The settings, then a minute of game time.
  const Prefs& prefs = host_->prefs;
  if (effect) effect->SetActive(prefs.GetInt(keys::kEffectsDisabled) != 1);
  if (source) {
    const bool musicOn = prefs.GetInt(keys::kMusicDisabled) != 1;
    source->SetEnabled(musicOn);
    if (musicOn) source->Play();
  }
  co_await engine::GameSeconds(kTutorialSeconds);
  // 2. Back to the menu.
  LoadMenu();
}

// The menu is drawn flat: a headset tutorial must not leave the display on behind it.
void Tutorial::LoadMenu() {
  if (loadPanel) loadPanel->SetActive(true);
  host_->vr.SetEnabled(false);
  engine().scenes().RequestLoad("Menu");
}

}  // namespace murk
