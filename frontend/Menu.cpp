/*
 * Applies the stored settings to the application and to the menu's controls, then writes each
 * change the player makes back to the store. Enabling the menu runs the whole pass and raises
 * `done` at its end; until then the toggle handlers return at once. Starting a run or a tutorial
 * stores what the next scene needs before asking for its load, with the scene chosen from the mode
 * held in `theGameMode`. Scene references may be unset, so each is tested before use.
 */
#include "frontend/Menu.h"

#include <charconv>
#include <optional>

#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "frontend/BackdropDrift.h"
#include "platform/Application.h"
#include "platform/Host.h"
#include "platform/KeptRuns.h"
#include "platform/Prefs.h"
#include "progress/Keys.h"
#include "controls/Cursor.h"
#include "progress/Difficulty.h"

namespace murk {
namespace {

// Shared by the stored rate's check and the typed one, so that a rate the field accepts is also
// accepted at the next enable.
constexpr int kLowestFrameRate = 10;

// A whole number that fits 32 bits, blanks around it allowed; nothing for anything else.
std::optional<std::int32_t> ParseWholeNumber(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  // from_chars takes a minus but no plus, so one plus is dropped here. "+60" reads as 60, while
  // "+-5" keeps its plus and is refused.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  std::int32_t value = 0;
  const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "60fps" and "59.5" stop early and give nothing, as does a
  // number too large for 32 bits.
  if (problem != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

const char* RunSceneFor(std::int32_t difficulty, std::int32_t gameMode) {
  // Comes before the mode is looked at, so the free mode loads "Main" whatever the game mode, even
  // one the switch does not know.
  if (difficulty == kFreeMode) return "Main";
  switch (gameMode) {
    case 0: return "Main";
    case 1: return "Deaf";
    case 2: return "VR Setup";
    default: return nullptr;
  }
}

const char* TutorialSceneFor(std::int32_t gameMode) {
  switch (gameMode) {
    case 0: return "Tutorial";
    case 1: return "DeafTutorial";
    case 2: return "VRTutorial";
    default: return nullptr;
  }
}

}  // namespace

Menu::Menu(Host& host) : Cloneable(engine::kAfterFrame), host_(&host) {}

void Menu::OnEnabled() {
  // Held back on every enable, so that setting the toggles neither flips nor re-stores what is applied.
  done = false;
  FreeCursor(engine().input());
  ApplyEffects();
  ApplyMusic();
  if (touchInputToggle) touchInputToggle->SetIsOn(host_->prefs.GetInt(keys::kTouchInput) == 1);
  if (sensitivity && host_->prefs.HasKey(keys::kMouseSensitivity))
    sensitivity->SetValue(host_->prefs.GetFloat(keys::kMouseSensitivity));
  if (host_->prefs.HasKey(keys::kQuality)) host_->app.SetQualityLevel(host_->prefs.GetInt(keys::kQuality));
  ApplyFrameRate();
  if (host_->app.platform() == PlatformKind::Web || webGLDebug) ShowWebLayout();
  done = true;
  // Started last: the check waits before it asks the portal, so the settings are in place long
  // before an answer comes.
  StartRoutine(CheckUser());
}

void Menu::ApplyEffects() {
  Prefs& prefs = host_->prefs;
  // With no choice stored yet, Android starts with the effects off and stores that, so the next
  // enable finds the key and takes the other branch.
  if (!prefs.HasKey(keys::kEffectsDisabled) && host_->app.platform() == PlatformKind::Android) {
    effectsOn = false;
    prefs.SetInt(keys::kEffectsDisabled, 1);
  } else {
    effectsOn = prefs.GetInt(keys::kEffectsDisabled) != 1;
  }
  if (effects) effects->SetIsOn(effectsOn);
  if (effectObject) effectObject->SetActive(effectsOn);
}

void Menu::ApplyMusic() {
  // The key holds "disabled", the reverse of the field: a stored 1 means no music. The effects key
  // works the same way.
  musicOn = host_->prefs.GetInt(keys::kMusicDisabled) != 1;
  if (music) music->SetIsOn(musicOn);
  EnableMusicSource(musicOn);
}

void Menu::ApplyFrameRate() {
  Application& app = host_->app;
  const int refreshRate = app.displayRefreshRate();
  const std::int32_t stored = host_->prefs.GetInt(keys::kFps);
  // The key's presence is asked for separately, so a player who never chose a rate gets the
  // display's without the log line below.
  if (!host_->prefs.HasKey(keys::kFps)) {
    app.SetTargetFrameRate(refreshRate);
  } else if (stored < kLowestFrameRate) {
    // Only the custom field writes the key, and never below 10; a stored 0 would stall the frame loop.
    log().Info("menu: the stored frame rate " + std::to_string(stored) + " is below 10; using the display's");
    app.SetTargetFrameRate(refreshRate);
  } else {
    app.SetTargetFrameRate(stored);
  }
  if (defaultFPSText) defaultFPSText->text = "FPS (Default:" + std::to_string(refreshRate) + ")";
}

void Menu::ShowWebLayout() {
  // Hidden at once as well: a destroyed object goes only at the frame's end, after that frame is drawn.
  if (exitButton) {
    exitButton->SetActive(false);
    exitButton->Destroy();
  }
  if (touchInputToggle) touchInputToggle->object().SetActive(true);
}

void Menu::EnableMusicSource(bool on) {
  if (!musicSource) return;
  musicSource->SetEnabled(on);
  // Both the enable pass and the toggle come through here, so a source that is already playing is
  // left to play on.
  if (on && !musicSource->isPlaying()) musicSource->Play();
}

void Menu::AfterFrame() {
  if (effectObject) effectObject->SetActive(effectsOn);
  DriftBackdrop(object(), pos1.get(), pos2.get(), isitFirstAnimation, posOK, clock().frameTime());
  TellNotSignedInWhenUncovered();
}

// The toggles already show the new state when a click reaches these handlers; they are set quietly,
// so a handler never sets off another round of itself.
void Menu::EffectsSwap() {
  if (!done) return;
  effectsOn = !effectsOn;
  if (effects) effects->SetIsOnQuietly(effectsOn);
  if (effectObject) effectObject->SetActive(effectsOn);
  host_->prefs.SetInt(keys::kEffectsDisabled, effectsOn ? 0 : 1);
}

void Menu::MusicSwap() {
  if (!done) return;
  musicOn = !musicOn;
  if (music) music->SetIsOnQuietly(musicOn);
  EnableMusicSource(musicOn);
  host_->prefs.SetInt(keys::kMusicDisabled, musicOn ? 0 : 1);
}

void Menu::TouchInputSwap() {
  // Reads the state from the toggle itself, as no field mirrors it; the two handlers above flip
  // their own field instead.
  if (!done || !touchInputToggle) return;
  host_->prefs.SetInt(keys::kTouchInput, touchInputToggle->isOn() ? 1 : 0);
}

void Menu::ChangeSensitivity() {
  if (sensitivity) host_->prefs.SetFloat(keys::kMouseSensitivity, sensitivity->value);
}

void Menu::SetPlaceholder(const char* text) {
  if (FPSPlaceholder) FPSPlaceholder->text = text;
}

void Menu::SetCustomFPS() {
  if (!customFPS) return;
  if (customFPS->text.empty()) {
    SetPlaceholder("Enter a number here!");
    return;
  }
  const std::optional<std::int32_t> typed = ParseWholeNumber(customFPS->text);
  // Refused text stays in the field for the player to correct. A whole number that is too low is
  // cleared further down, which lets the placeholder's message show.
  if (!typed) {
    log().Info("menu: \"" + customFPS->text + "\" is not a whole number; the frame rate stays");
    return;
  }
  if (*typed >= kLowestFrameRate) {
    // Applied at once and stored too, so ApplyFrameRate sets the same rate when the menu is next
    // enabled.
    host_->app.SetTargetFrameRate(*typed);
    host_->prefs.SetInt(keys::kFps, *typed);
  } else {
    customFPS->text.clear();
    SetPlaceholder("Must be higher than 10!");
  }
}

void Menu::SetQualityLevelTo(std::int32_t level) {
  host_->app.SetQualityLevel(level);
  host_->prefs.SetInt(keys::kQuality, level);
}

void Menu::ClearData() {
  // Only the stores are emptied. The menu's fields, its controls and the rates already applied
  // keep their values until something sets them again.
  host_->prefs.DeleteAll();
  if (host_->runs) host_->runs->EraseAll();
}

void Menu::SetGameMode(std::int32_t gamemode) {
  theGameMode = gamemode;
  host_->prefs.SetInt(keys::kGamemode, gamemode);
}

void Menu::LoadOrLog(const char* scene, const char* what) {
  // A null name comes from a mode the scene tables do not know. The callers have stored their keys
  // by then; only the load is left out.
  if (scene)
    engine().scenes().RequestLoad(scene);
  else
    log().Info("menu: game mode " + std::to_string(theGameMode) + " has no " + what + "; nothing loads");
}

void Menu::SetDiffcultyAndGO(std::int32_t difficulty) {
  // Both keys are written before the load is requested, so the run scene finds them when it
  // starts; an "Intro" of 0 is what lets the intro play.
  host_->prefs.SetInt(keys::kDifficulty, difficulty);
  host_->prefs.SetInt(keys::kIntro, 0);
  LoadOrLog(RunSceneFor(difficulty, theGameMode), "run scene");
}

void Menu::LoadTut() {
  host_->prefs.SetInt(keys::kIntro, 0);
  LoadOrLog(TutorialSceneFor(theGameMode), "tutorial");
}

void Menu::LoadURL(const std::string& Address) { host_->app.OpenAddress(Address); }

void Menu::Exit() {
  host_->prefs.SetString(keys::kUserName, "");
  host_->app.Quit();
}

void Menu::Describe(engine::StateWriter& out) const {
  out.Field("effectsOn", effectsOn);
  out.Field("musicOn", musicOn);
  out.Field("done", done);
  out.Field("theGameMode", static_cast<int>(theGameMode));
  out.Field("isitFirstAnimation", isitFirstAnimation);
  out.Field("posOK", posOK);
}

}  // namespace murk
