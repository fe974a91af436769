/*
 * Handlers write a change to the store, and EveryFrame redraws the rows once it sees the store or
 * the wait differ from what they show. Choosing a key runs over several frames: Await records the
 * row and the kind of press, TakeAwaited looks for that press each frame, and StopWaiting ends the
 * wait. The navigator is off exactly as long as a wait lasts, so each way out goes through
 * StopWaiting.
 */
#include "frontend/MoreSettings.h"

#include <cmath>

#include "content/visuals/Palette.h"
#include "engine/Engine.h"
#include "engine/core/DecimalText.h"
#include "engine/input/Input.h"
#include "engine/ui/CancelPress.h"
#include "platform/Host.h"

namespace murk {

// The limit of 10 is also the one by which Shown prints whole numbers, so the two change together.
// With a range of 60 to 110, a slider at 72.6 stores 73.
void MoreSettings::Change(const PlayerSetting& setting, float value) {
  // A wide range moves in whole steps, so the stored value is the one shown.
  if (!setting.yesNo && setting.highest - setting.lowest >= 10) value = std::round(value);
  WritePlayerSetting(host_->prefs, setting, value);
}

void MoreSettings::ShowGroup(std::string_view name) {
  for (const Group& group : groups) {
    if (group.rows) group.rows->SetActive(group.name == name);
    if (group.tab) group.tab->color = group.name == name ? palette::kBlood : palette::kBone;
  }
}

void MoreSettings::Await(Waiting what, std::size_t row) {
  // TakeAwaited indexes `controls` with the row kept here and does not check it again.
  if (row >= controls.size()) return;
  waiting_ = what;
  waitingRow_ = row;
  armed_ = false;
  if (controls[row].note) controls[row].note->text = what == Waiting::Key ? "Press a key (Escape keeps it)"
                                                                           : "Press a button (Escape keeps it)";
  if (navigator) navigator->SetEnabled(false);
  // Redrawing now puts "..." in the row at once and records the wait as shown.
  Refresh();
}

void MoreSettings::ResetControls() {
  StopWaiting();
  ResetPlayerControls(host_->prefs, engine().input());
  for (const ControlRow& row : controls)
    if (row.note) row.note->text.clear();
}

void MoreSettings::StopWaiting() {
  // OnDisabled comes here too; with no wait running, the navigator must stay as others set it.
  if (waiting_ == Waiting::None) return;
  waiting_ = Waiting::None;
  if (navigator) navigator->SetEnabled(true);
}

void MoreSettings::TakeAwaited() {
  engine::Input& input = engine().input();
  // The press that started the wait (Enter, the pad's A) is still this frame's.
  if (!armed_) {
    armed_ = true;
    return;
  }
  const ControlRow& row = controls[waitingRow_];
  const std::optional<engine::Key> key = input.KeyPressed();
  std::optional<std::string> clash;
  // Tested before either kind of wait, so Escape also ends a wait for a pad button and can never
  // be chosen as a key.
  if (key == engine::Key::Escape) {
    if (row.note) row.note->text.clear();
    StopWaiting();
    return;
  }
  if (waiting_ == Waiting::Key && key) {
    clash = ChooseKey(host_->prefs, input, *row.control, *key);
  } else if (const auto button = input.PadButtonPressed(); waiting_ == Waiting::PadButton && button) {
    clash = ChoosePadButton(host_->prefs, input, *row.control, *button);
  } else {
    // Nothing pressed, or a press of the other kind: the wait goes on into the next frame.
    return;
  }
  // A clash ends the wait as well; the player has to use the control again to try another key.
  if (row.note) row.note->text = clash ? "Taken by " + *clash : "";
  StopWaiting();
}

void MoreSettings::Refresh() {
  shownWaiting_ = waiting_;
  const Prefs& prefs = host_->prefs;
  for (const SettingRow& row : settings) {
    const float value = ReadPlayerSetting(prefs, *row.setting);
    if (row.slider) row.slider->value = value;  // no handler: nothing to store
    if (row.toggle) row.toggle->SetIsOnQuietly(value == 1);
    if (row.value) row.value->text = row.setting->switches.empty() ? Shown(*row.setting, value) : ShownSwitch(prefs, *row.setting);
  }
  const engine::Input& input = engine().input();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const ControlRow& row = controls[i];
    const bool awaited = waiting_ != Waiting::None && waitingRow_ == i;
    if (row.key)
      row.key->text = awaited && waiting_ == Waiting::Key ? "..." : input.KeyName(ChosenKey(prefs, *row.control));
    if (row.padButton)
      row.padButton->text = awaited && waiting_ == Waiting::PadButton
                                ? "..."
                                : engine::PadButtonName(ChosenPadButton(prefs, *row.control));
  }
}

// Escape while a key is awaited only keeps the key; otherwise it closes the page, as "Back" does.
void MoreSettings::EveryFrame() {
  // The two branches exclude each other, so the Escape that ends a wait does not close the page in
  // the same frame.
  if (waiting_ != Waiting::None) {
    TakeAwaited();
  } else if (engine::CancelPressed(engine().input())) {
    object().SetActive(false);
    return;
  }
  // The second test brings the key's name back over "..." when a wait ended with nothing stored.
  if (settings_.Changed(host_->prefs) || waiting_ != shownWaiting_) Refresh();
}

std::string MoreSettings::Shown(const PlayerSetting& setting, float value) {
  if (setting.yesNo) return value == 1 ? "On" : "Off";
  // For a range within 0 to 1, 0.35 shows as "35%". A range such as 0.5 to 2 passes both tests and
  // keeps two decimals at most: 1.256 shows as "1.26".
  if (setting.lowest >= 0 && setting.highest <= 1) return std::to_string(std::lround(value * 100)) + "%";
  if (setting.highest - setting.lowest >= 10) return std::to_string(std::lround(value));
  return engine::FormatShortest(std::round(value * 100) / 100);
}

std::string MoreSettings::ShownSwitch(const Prefs& prefs, const PlayerSetting& setting) {
  const std::size_t on = SwitchedOn(prefs, setting).size();
  if (on == 0) return "Off";
  if (on == setting.switches.size()) return "On";
  return std::to_string(on) + " of " + std::to_string(setting.switches.size()) + " on";
}

void MoreSettings::Describe(engine::StateWriter& out) const {
  out.Field("waiting", waiting_ == Waiting::Key ? "key" : waiting_ == Waiting::PadButton ? "padButton" : "");
  for (const Group& group : groups)
    if (group.rows && group.rows->activeSelf()) out.Field("group", std::string_view(group.name));
}

}  // namespace murk
