/*
 * Chooses at scene start between playing the intro and handing over at once. Either way the
 * intro's view is removed and the player's object switched on; when the intro plays, that waits
 * for the timer or an earlier skip, which both end in the same method.
 */
#include "frontend/IntroController.h"

#include "engine/routine/Waits.h"
#include "engine/scene/Scene.h"
#include "platform/Host.h"
#include "platform/Prefs.h"
#include "progress/Keys.h"
#include "progress/Difficulty.h"

namespace murk {
namespace {

constexpr const char* kFreeModeObjective = "Objective: Explore";
constexpr const char* kFreeModeHint =
    "Walk with AD/WS or arrow keys & Look with mouse\n Don't worry; No-one else is here;\n Explore the Murkhalls freely!";

}  // namespace

void IntroController::OnStart() {
  Prefs& prefs = host_->prefs;
  if (effect) effect->SetActive(prefs.GetInt(keys::kEffectsDisabled) != 1);
  if (IsSet(prefs, keys::kIntro) || scene().name().find("VR") != std::string::npos) {
    if (thisAnimator) thisAnimator->SetTrigger("Skip");
    if (player) player->SetActive(true);
    RemoveIntroView();
    return;
  }
  // Reached only when the intro plays, so a skipped intro leaves the tutorial texts as the scene
  // set them.
  if (prefs.GetInt(keys::kDifficulty) == kFreeMode) {
    if (tutText1) tutText1->text = kFreeModeObjective;
    if (tutText2) tutText2->text = kFreeModeHint;
  }
  introWait = StartRoutine(IntroWait());
  // Marked when the intro starts, not when it ends, so loading the scene again midway goes
  // straight to the player.
  prefs.SetInt(keys::kIntro, 1);
}

engine::Routine IntroController::IntroWait() {
  // 1. The length of the intro, in game time.
  co_await engine::GameSeconds(kIntroSeconds);
  // 2. The hand-over.
  Skip();
}

void IntroController::Skip() {
  // Keeps the timer from handing over a second time after an early skip.
  introWait.Stop();
  RemoveIntroView();
  if (player) player->SetActive(true);
}

void IntroController::RemoveIntroView() {
  if (thisRP) scene().Destroy(*thisRP);
  if (thisCamera) scene().Destroy(*thisCamera);
  if (intro) intro->Destroy();
  if (thisListener) scene().Destroy(*thisListener);
}

void IntroController::Describe(engine::StateWriter& out) const { out.Field("playing", introWait.IsRunning()); }

}  // namespace murk
