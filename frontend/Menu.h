#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/Picture.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Gauge.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "frontend/GameVisit.h"

namespace murk {

struct Host;

// The main menu's controller, in "Menu": applies the stored settings when enabled, answers the
// settings controls, keeps the chosen game mode, starts runs and tutorials, opens links, quits,
// checks the portal's user and carries the account actions, and drifts its own object (the backdrop
// camera) through the maze. Its operations are bound to the scene's controls.
class Menu : public engine::Cloneable<Menu, engine::Behaviour> {
 public:
  explicit Menu(Host& host);

  // Set up in the scene.
  engine::Ref<engine::SceneObject> pos1;
  engine::Ref<engine::SceneObject> pos2;
  engine::Picture warning;
  engine::Ref<engine::SceneObject> loadingPortal;
  engine::Ref<engine::Toggle> effects;
  engine::Ref<engine::SceneObject> effectObject;
  engine::Ref<engine::Gauge> sensitivity;
  engine::Ref<engine::Toggle> music;
  engine::Ref<engine::Label> defaultFPSText;
  engine::Ref<engine::Label> FPSPlaceholder;
  engine::Ref<engine::TextField> customFPS;
  engine::Ref<engine::AudioSource> musicSource;
  engine::Ref<engine::SceneObject> exitButton;
  engine::Ref<engine::Toggle> touchInputToggle;
  bool webGLDebug = false;  // the web layout on any platform
  std::shared_ptr<GameVisit> visit;  // the game's visit, shared by each of its menus

  // The visit's state.
  bool isitFirstAnimation = true;
  bool posOK = false;
  bool effectsOn = false;
  bool musicOn = false;
  bool done = false;  // the stored settings have been applied; the toggle handlers wait for it
  std::int32_t theGameMode = 0;

  // Each time it becomes live: applies the stored settings, then starts the user check.
  void OnEnabled() override;
  // After every frame's other work: the effects object follows the switch, the backdrop drifts, and
  // a held "You're not signed in!" is shown once no dialog covers the menu.
  void AfterFrame() override;

  // The toggles' and the slider's change handlers.
  void EffectsSwap();
  void MusicSwap();
  void TouchInputSwap();
  void ChangeSensitivity();
  // The custom frame-rate field's handler: a whole number of 10 or more becomes the target rate.
  void SetCustomFPS();
  void SetQualityLevelTo(std::int32_t level);
  // Erases every stored key; the confirmation notice is the statistics panel's.
  void ClearData();
  void SetGameMode(std::int32_t gamemode);
  // Stores the difficulty, asks for the intro, and loads the run scene of the chosen mode.
  void SetDiffcultyAndGO(std::int32_t difficulty);
  void LoadTut();
  void LoadURL(const std::string& Address);
  void Exit();

  // The portal side (MenuAccount.cpp). The user check shows `loadingPortal`, waits 2 s of game time,
  // asks the portal and reports whether the player is signed in: "You're not signed in!" once a
  // visit of the game, never over a dialog (held until none is shown, dropped if the menu goes).
  engine::Routine CheckUser();
  void SignIn();
  void ShowThrophies();
  void ShowLeaderboards();
  // Sends the best score and every earned trophy again, once the portal says the player is signed in.
  void Sync();

  std::string_view kind() const override { return "Menu"; }
  void Describe(engine::StateWriter& out) const override;

 private:
  void ApplyEffects();
  void ApplyMusic();
  void ApplyFrameRate();
  void ShowWebLayout();
  void EnableMusicSource(bool on);
  void SetPlaceholder(const char* text);
  void LoadOrLog(const char* scene, const char* what);
  void HearUserCheck(bool signedIn);
  void TellNotSignedInWhenUncovered();

  Host* host_;
  bool notSignedInHeld_ = false;
};

}  // namespace murk
