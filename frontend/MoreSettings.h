#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Gauge.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "progress/PlayerControls.h"
#include "progress/PlayerSettings.h"
#include "progress/SettingsWatch.h"

namespace murk {

struct Host;

// The "More settings" page: every setting of PlayerSettings() with a slider or a switch, and the
// player's keys and gamepad buttons, grouped under tabs. A change is stored at once (so it applies
// from the next frame); the controls show what is stored from the frame after any change, whatever
// made it (the console, erase-all). A key is chosen by pressing it after its control is used: while the page
// waits, the keys and pad work nothing else on it, Escape keeps the key as it was, and a key another
// control has is refused in the row, naming that control. Otherwise Escape (the input's "Pause")
// closes the page, as its "Back" does.
class MoreSettings : public engine::Cloneable<MoreSettings, engine::Behaviour> {
 public:
  explicit MoreSettings(Host& host) : Cloneable(engine::kEveryFrame), host_(&host) {}

  struct SettingRow {
    const PlayerSetting* setting = nullptr;
    engine::Ref<engine::Gauge> slider;  // one of the two
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::Label> value;
  };
  struct ControlRow {
    const PlayerControl* control = nullptr;
    engine::Ref<engine::Label> key;
    engine::Ref<engine::Label> padButton;
    engine::Ref<engine::Label> note;  // why a choice was refused
  };
  struct Group {
    std::string name;
    engine::Ref<engine::SceneObject> rows;
    engine::Ref<engine::Label> tab;
  };

  // Set up in the scene.
  std::vector<SettingRow> settings;
  std::vector<ControlRow> controls;
  std::vector<Group> groups;
  engine::Ref<engine::FocusNavigator> navigator;  // held while a key is awaited

  // The controls' handlers.
  void Change(const PlayerSetting& setting, float value);
  void ShowGroup(std::string_view name);
  void AwaitKey(std::size_t row) { Await(Waiting::Key, row); }
  void AwaitPadButton(std::size_t row) { Await(Waiting::PadButton, row); }
  void ResetControls();

  // Every frame: the awaited key or button, then what the controls show, when that changed.
  void EveryFrame() override;
  void OnDisabled() override { StopWaiting(); }

  std::string_view kind() const override { return "MoreSettings"; }
  void Describe(engine::StateWriter& out) const override;

  // A value as the page shows it: a share of a whole in percent, a wide range in whole numbers.
  static std::string Shown(const PlayerSetting& setting, float value);
  // A switch as the page shows it: "On", "Off", or how many of its settings are on ("3 of 5 on").
  static std::string ShownSwitch(const Prefs& prefs, const PlayerSetting& setting);

 private:
  enum class Waiting { None, Key, PadButton };
  void Await(Waiting what, std::size_t row);
  void TakeAwaited();
  void StopWaiting();
  void Refresh();

  Host* host_;
  Waiting waiting_ = Waiting::None;
  Waiting shownWaiting_ = Waiting::None;  // what the rows show now
  SettingsWatch settings_;
  std::size_t waitingRow_ = 0;
  bool armed_ = false;  // the press that started the wait has been let pass
};

}  // namespace murk
