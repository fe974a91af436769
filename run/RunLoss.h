#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/Clip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "platform/Host.h"
#include "progress/TrophyAwards.h"
#include "controls/Cursor.h"
#include "run/RunController.h"

// Steps both run controllers share (Player, and Deaf for the deaf and VR modes), written over the
// fields both have, by the names of the game's design. Each controller calls them from its own
// routines and frame step and keeps only its differences.
namespace murk {

inline constexpr const char* kTimeOutNote = "You have been drowned in your nightmares";

// One clip drawn at random, as a one-shot on `source`; nothing without a source or clips.
inline void PlayRandomOneShot(const engine::Ref<engine::AudioSource>& source, const std::vector<engine::Clip>& clips,
                              engine::Random& random) {
  if (source && !clips.empty()) source->PlayOneShot(random.Pick<engine::Clip>(clips));
}

// Every loss ends alike: the body stops, the cause of death is shown when the loss names one, the
// fail panel and the cursor come, the creature goes, a death sound plays, the run is over. Nothing
// reads the run between these steps, so one order serves the differently ordered lists of each loss.
template <RunController Run>
void LoseRun(Run& run, Host& host, std::optional<std::string_view> note = std::nullopt) {
  engine::EngineState& engine = run.scene().engine();
  if (run.thisController) run.thisController->SetEnabled(false);
  if (note && run.deathNote) run.deathNote->text = std::string(*note);
  if (run.failPanel) run.failPanel->SetActive(true);
  FreeCursorUnlessAndroid(host.app, engine.input());
  if (run.temp) run.temp->Destroy();
  PlayRandomOneShot(run.thisAudioSource, run.deathSounds, engine.random());
  run.ended = true;
}

// The countdown ran out: the time left reads 0, "Lost" and its trophies count, then the loss.
template <RunController Run>
void LoseToTimeOut(Run& run, Host& host) {
  run.timerTime = 0;
  CountCountdownLoss(host, run.connected, run.warning);
  LoseRun(run, host, kTimeOutNote);
}

}  // namespace murk
