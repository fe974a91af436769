/*
 * Builds the tabbed settings page and the full-screen brightness check beside it, and opens either
 * one with the focus set. The page is made in a fixed order: group names, a tab and an empty
 * holder per group, the rows inside those holders, then the first group is shown and the panel
 * hidden. The builders store the labels, sliders and toggles they create in the MoreSettings
 * component, and the controls' callbacks return to it through a Ref that they test first. Layout
 * positions count downwards from the top left and are negated for UiRect, with a second placement
 * for tall screens.
 */
#include "scenes/MoreSettingsPage.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/visuals/Palette.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Anchors.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Gauge.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiRect.h"
#include "frontend/BrightnessCheck.h"
#include "frontend/MoreSettings.h"
#include "platform/Prefs.h"
#include "progress/Keys.h"
#include "scenes/FocusRim.h"
#include "scenes/SceneKit.h"

namespace murk {
namespace {

using namespace engine::anchors;
using namespace palette;

constexpr const char* kKeysGroup = "Keys";
// Stands in for an empty group name. GroupNames and AddRows both make this substitution and must
// agree, or a setting would get a tab without its row.
constexpr const char* kOtherGroup = "More";
constexpr const char* kPictureGroup = "Picture";
constexpr glm::vec2 kBox{1560, 900};
// 1560 less a margin of 50 on each side.
constexpr float kInner = 1460;  // the box less its margins
// Measured from the top of the box. The tabs occupy 96 to 156, so this leaves a gap of 34 beneath
// them.
constexpr float kFirstRow = 190;
constexpr float kRowsHeight = 560;  // from the first row down to the page's own controls
constexpr float kMargin = 50;

// The groups in the order of their tabs: the fixed four, then those the settings add.
std::vector<std::string> GroupNames() {
  // AddRows picks out the keys and picture groups by comparing names, so "Picture" here has to
  // stay equal to kPictureGroup for the brightness button to appear.
  std::vector<std::string> names = {"Looking", kKeysGroup, "Sound", "Picture"};
  for (const PlayerSetting& setting : PlayerSettings()) {
    const std::string name(setting.group.empty() ? kOtherGroup : setting.group);
    // A group shared by several settings gets one tab, placed where its first setting introduces
    // it.
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

// Rows share the height there is, so a long group still fits.
float RowStep(std::size_t rows) { return std::min(76.0f, kRowsHeight / static_cast<float>(std::max<std::size_t>(rows, 1))); }

// Held upright, the page fills the screen and each row puts its caption over its control.
constexpr glm::vec2 kTallBox{engine::kTallReferenceScreen.x, 1080};
constexpr float kTallMargin = 16;
constexpr float kTallInner = kTallBox.x - 2 * kTallMargin;
constexpr float kTallFirstRow = 250;
// The rows end at 250 + 730 = 980, which leaves 20 above the "Back" button at 1000.
constexpr float kTallRowsHeight = 730;
constexpr float kTallCaption = 44;

// Upright counterpart of RowStep, with taller rows because caption and control are stacked. Four
// rows are held to 150 each, while five share the height at 146. Zero rows count as one, which
// avoids dividing by zero.
float TallRowStep(std::size_t rows) {
  return std::min(150.0f, kTallRowsHeight / static_cast<float>(std::max<std::size_t>(rows, 1)));
}

// Where `object`, pinned by its top left corner, sits on a tall screen.
void TallAt(engine::SceneObject& object, glm::vec2 at, glm::vec2 size) {
  // Needs the object's UiRect to exist already, so Place has to run before this.
  object.Get<engine::UiRect>()->tall = engine::UiPlacement{kTopLeft, kTopLeft, kTopLeft, {at.x, -at.y}, size};
}

engine::Label& AddText(engine::Scene& scene, engine::SceneObject& parent, std::string name, std::string text,
                       glm::vec2 at, glm::vec2 size, int fontSize = 26) {
  engine::Label& label = AddLabel(scene, parent, std::move(name), std::move(text), fontSize);
  label.color = kBone;
  label.alignment = engine::TextAlign::Left;
  Place(label.object(), kTopLeft, {at.x, -at.y}, size);
  // With the pivot on the same corner as the anchor, `at` names the label's top left corner
  // whatever its size.
  label.object().Get<engine::UiRect>()->pivot = kTopLeft;
  return label;
}

// The caption is a Label on the button's own object, which is why it can be styled here and why
// AddControlRows can pass an empty caption and hand that label to the page to fill in.
engine::Button& AddPageButton(engine::Scene& scene, engine::SceneObject& parent, std::string name, std::string caption,
                              glm::vec2 at, glm::vec2 size, std::function<void()> onClick) {
  engine::Button& button = AddButton(scene, parent, std::move(name), std::move(caption), std::move(onClick));
  Place(button.object(), kTopLeft, {at.x, -at.y}, size);
  button.object().Get<engine::UiRect>()->pivot = kTopLeft;
  engine::Label& label = *button.object().Get<engine::Label>();
  label.color = kBone;
  label.fontSize = 26;
  AddFocusRim(scene, button.object());
  return button;
}

// Adds one setting as a toggle or a slider, with its value label, and registers the row with the
// page. The callbacks and the stored row keep the address of `setting`, so it has to outlive the
// page. `y` and `tallY` are distances down from the top of the group's area.
void AddSettingRow(engine::Scene& scene, engine::SceneObject& rows, MoreSettings& page, const PlayerSetting& setting,
                   float y, float tallY) {
  const engine::Ref<MoreSettings> handler(page);
  const std::string key(setting.key);
  // A setting without a caption shows its key instead.
  const std::string caption(setting.caption.empty() ? setting.key : setting.caption);
  MoreSettings::SettingRow row{.setting = &setting};
  engine::SceneObject& control = scene.Create(key, &rows);
  if (setting.yesNo) {
    auto& toggle = control.Add<engine::Toggle>();
    toggle.onChanged = [handler, &setting](bool on) {
      if (handler) handler->Change(setting, on ? 1 : 0);
    };
    engine::Label& label = control.Add<engine::Label>();
    label.text = caption;
    label.color = kBone;
    label.fontSize = 26;
    label.alignment = engine::TextAlign::Left;
    Place(control, kTopLeft, {0, -y}, {1100, 52});
    TallAt(control, {0, tallY}, {kTallInner, 60});
    row.toggle = toggle;
  } else {
    TallAt(AddText(scene, rows, key + "Caption", caption, {0, y}, {560, 52}).object(), {0, tallY},
           {kTallInner - 120, kTallCaption});
    auto& slider = control.Add<engine::Gauge>();
    slider.minValue = setting.lowest;
    slider.maxValue = setting.highest;
    // Set after the limits and before onChanged is attached, so putting in the starting value does
    // not call Change.
    slider.value = setting.fallback;
    slider.interactable = true;
    slider.onChanged = [handler, &setting](float value) {
      if (handler) handler->Change(setting, value);
    };
    // The 22 high slider starts 15 below the row's top, which centres it beside the 52 high
    // caption: 15 + 22 + 15.
    Place(control, kTopLeft, {600, -y - 15}, {500, 22});
    TallAt(control, {12, tallY + kTallCaption + 16}, {kTallInner - 24, 22});
    row.slider = slider;
  }
  // Applies to both branches, each of which has already given the control its UiRect through
  // Place.
  control.Get<engine::UiRect>()->pivot = kTopLeft;
  AddFocusRim(scene, control);
  row.value = AddText(scene, rows, key + "Value", "", {1160, y}, {240, 52});
  TallAt(row.value->object(), {kTallInner - 110, tallY}, {110, kTallCaption});
  // A switch's check says what its value would.
  row.value->object().Get<engine::UiRect>()->shownTall = !setting.yesNo;
  page.settings.push_back(row);
}

// Fills the keys group with one line per control: caption, key button, gamepad button and note.
// The lines are added to page.controls in the order of PlayerControls, so the index a button
// passes to AwaitKey or AwaitPadButton also matches its entry there.
void AddControlRows(engine::Scene& scene, engine::SceneObject& rows, MoreSettings& page) {
  const engine::Ref<MoreSettings> handler(page);
  // Upright: the caption, the key and the pad button side by side, the note under them.
  constexpr float kTallColumn = (kTallInner - 20) / 3;
  // Three columns and two gaps of 10 make up kTallInner exactly.
  constexpr float kTallKeyAt = kTallColumn + 10;
  constexpr float kTallPadAt = 2 * (kTallColumn + 10);
  engine::Label& keyHeading = AddText(scene, rows, "keyHeading", "Key", {440, 0}, {280, 40}, 24);
  keyHeading.color = kBlood;
  TallAt(keyHeading.object(), {kTallKeyAt, 0}, {kTallColumn, 40});
  engine::Label& padHeading = AddText(scene, rows, "padHeading", "Gamepad", {760, 0}, {280, 40}, 24);
  padHeading.color = kBlood;
  TallAt(padHeading.object(), {kTallPadAt, 0}, {kTallColumn, 40});
  const std::span<const PlayerControl> controls = PlayerControls();
  // The two extra rows allow for the headings and the reset button. With six controls the step is
  // 560 / 8 = 70, the loop leaves y at 50 + 6 * 70 = 470, and the reset button takes 480 to 536 of
  // the 560 available.
  const float step = RowStep(controls.size() + 2);
  const float tallStep = TallRowStep(controls.size() + 1);
  float y = 50;
  float tallY = 50;
  for (std::size_t i = 0; i < controls.size(); ++i, y += step, tallY += tallStep) {
    const PlayerControl& control = controls[i];
    const std::string key(control.keyKey);
    TallAt(AddText(scene, rows, key + "Caption", std::string(control.caption), {0, y}, {420, 52}).object(),
           {0, tallY}, {kTallColumn, 60});
    engine::Button& keyButton = AddPageButton(scene, rows, key, "", {440, y}, {280, 56}, [handler, i] {
      if (handler) handler->AwaitKey(i);
    });
    TallAt(keyButton.object(), {kTallKeyAt, tallY}, {kTallColumn, 60});
    engine::Button& padButton = AddPageButton(scene, rows, std::string(control.padKey), "", {760, y}, {280, 56},
                                              [handler, i] {
                                                if (handler) handler->AwaitPadButton(i);
                                              });
    TallAt(padButton.object(), {kTallPadAt, tallY}, {kTallColumn, 60});
    engine::Label& note = AddText(scene, rows, key + "Note", "", {1070, y}, {390, 56}, 20);
    TallAt(note.object(), {0, tallY + 60}, {kTallInner, 24});
    note.color = kBlood;
    // The page keeps the buttons' labels rather than the buttons, since the text on them is what
    // changes with a binding.
    page.controls.push_back({.control = &control,
                             .key = *keyButton.object().Get<engine::Label>(),
                             .padButton = *padButton.object().Get<engine::Label>(),
                             .note = note});
  }
  // Spans the key and gamepad columns, from 440 to 1040. It relies on y having been moved past the
  // last control by the loop.
  engine::Button& reset = AddPageButton(scene, rows, "resetControlsButton", "Reset to defaults", {440, y + 10}, {600, 56},
                                        [handler] {
                                          if (handler) handler->ResetControls();
                                        });
  TallAt(reset.object(), {0, tallY + 10}, {kTallInner, 60});
}

// The tabs across the top, each showing its group's rows.
void AddTabs(engine::Scene& scene, engine::SceneObject& box, MoreSettings& page, const std::vector<std::string>& names) {
  const engine::Ref<MoreSettings> handler(page);
  constexpr float kGap = 14;
  // Tabs and gaps together fill kInner. Four tabs are (1460 - 3 * 14) / 4 = 354.5 wide, and the
  // last ends at 1510, the box's right margin. `names` must not be empty; GroupNames returns at
  // least four.
  const float width = (kInner - kGap * static_cast<float>(names.size() - 1)) / static_cast<float>(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    // A copy, because the callback keeps the name after this function has returned.
    const std::string name = names[i];
    engine::Button& tab = AddPageButton(scene, box, "tab" + name, name,
                                        {kMargin + static_cast<float>(i) * (width + kGap), 96}, {width, 60},
                                        [handler, name] {
                                          if (handler) handler->ShowGroup(name);
                                        });
    // Three to a row upright.
    constexpr float kTallTab = (kTallInner - 2 * kGap) / 3;
    // The integer division picks the line and the remainder the column: the fifth tab, i = 4, goes
    // to the second line, second column, at 164. Two lines end at 224, above the rows at 250, so
    // this spacing has room for six tabs.
    TallAt(tab.object(), {kTallMargin + static_cast<float>(i % 3) * (kTallTab + kGap), 90 + static_cast<float>(i / 3) * 74},
           {kTallTab, 60});
    page.groups.push_back({.name = name, .tab = *tab.object().Get<engine::Label>()});
  }
  // After every tab, so the keys go along the tabs before they reach a group's rows.
  for (MoreSettings::Group& group : page.groups) {
    engine::SceneObject& rows = scene.Create("group" + group.name, &box);
    rows.Add<engine::UiRect>(engine::UiRect::Fill());
    group.rows = rows;
  }
}

// Under the picture's settings, which leave it room: the calibration, over the page.
void AddBrightnessButton(engine::Scene& scene, engine::SceneObject& rows) {
  // The callback finds its way up from this area when clicked, so the button needs no reference to
  // the page or the brightness panel.
  const engine::Ref<engine::SceneObject> area(rows);
  engine::Button& check = AddPageButton(scene, rows, "brightnessCheckButton", "Check brightness", {600, kRowsHeight - 76},
                                        {500, 60}, [area] {
                                          // The page's panel, then whatever holds it.
                                          engine::SceneObject* holder = area ? area->parent() : nullptr;
                                          while (holder && holder->name() != kMoreSettingsPage) holder = holder->parent();
                                          // The brightness panel is a sibling of the page, so the
                                          // search for it starts from the page's parent. If either
                                          // is not found, the click does nothing.
                                          if (holder && holder->parent()) OpenBrightnessCheck(*holder->parent());
                                        });
  TallAt(check.object(), {0, kTallRowsHeight - 76}, {kTallInner, 60});
}

// Full black, so nothing else lights the eye: the mark, the slider and "Done".
void AddBrightnessPanel(engine::Scene& scene, engine::SceneObject& parent, Host& host) {
  engine::SceneObject& panel = scene.Create(kBrightnessPanel, &parent);
  panel.Add<engine::UiRect>(engine::UiRect::Fill());
  auto& black = panel.Add<engine::Panel>();
  black.colour = {0, 0, 0, 1};
  black.blocksPointer = true;
  BrightnessCheck& check = panel.Add<BrightnessCheck>(host);
  engine::Label& heading = AddLabel(scene, panel, "brightnessHeading", "Brightness", 44);
  heading.color = kBone;
  heading.bold = true;
  Place(heading.object(), kTop, {0, -120}, {900, 70});
  engine::Label& hint = AddLabel(scene, panel, "brightnessHint", "Move the slider until the mark is barely visible.", 28);
  hint.color = kBone;
  Place(hint.object(), kTop, {0, -200}, {900, 60});
  engine::Label& mark = AddLabel(scene, panel, "brightnessMark", "\u25C6", 220);
  Place(mark.object(), kCentre, {0, 60}, {360, 300});
  check.mark = mark;
  // Dereferenced without a test, so the player settings must include one with the key
  // "Brightness". Its limits and fallback shape the slider as they do in AddSettingRow.
  const PlayerSetting& brightness = *FindPlayerSetting("Brightness");
  engine::SceneObject& slider = scene.Create("brightnessSlider", &panel);
  Place(slider, kCentre, {0, -180}, {700, 24});
  auto& gauge = slider.Add<engine::Gauge>();
  gauge.minValue = brightness.lowest;
  gauge.maxValue = brightness.highest;
  gauge.value = brightness.fallback;
  gauge.interactable = true;
  const engine::Ref<BrightnessCheck> handler(check);
  gauge.onChanged = [handler](float value) {
    if (handler) handler->Change(value);
  };
  AddFocusRim(scene, slider);
  check.slider = gauge;
  engine::Button& done = AddButton(scene, panel, "brightnessDoneButton", "Done", [handler] {
    if (handler) handler->Done();
  });
  Place(done.object(), kCentre, {0, -300}, {300, 64});
  done.object().Get<engine::Label>()->color = kBone;
  AddFocusRim(scene, done.object());
  // Hidden until OpenBrightnessCheck turns it on.
  panel.SetActive(false);
}

// Fills the holders AddTabs made, so it has to run after it: group.rows is dereferenced here.
void AddRows(engine::Scene& scene, MoreSettings& page) {
  for (const MoreSettings::Group& group : page.groups) {
    engine::SceneObject& rows = *group.rows;
    // Inside the margins, below the tabs.
    engine::SceneObject& area = scene.Create("rows", &rows);
    Place(area, kTopLeft, {kMargin, -kFirstRow}, {kInner, kRowsHeight});
    area.Get<engine::UiRect>()->pivot = kTopLeft;
    TallAt(area, {kTallMargin, kTallFirstRow}, {kTallInner, kTallRowsHeight});
    // This group lists controls instead of settings, so the loop moves on before any members are
    // gathered, and a setting filed under "Keys" gets no row.
    if (group.name == kKeysGroup) {
      AddControlRows(scene, area, page);
      continue;
    }
    if (group.name == kPictureGroup) AddBrightnessButton(scene, area);
    std::vector<const PlayerSetting*> members;
    for (const PlayerSetting& setting : PlayerSettings())
      if ((setting.group.empty() ? std::string_view(kOtherGroup) : setting.group) == group.name) members.push_back(&setting);
    const float step = RowStep(members.size());
    // Upright, the brightness button counts as one more row. The wide step leaves it out and
    // depends on the group being short: six settings at 76 end at 5 * 76 + 52 = 432, above the
    // button at 484.
    const float tallStep = TallRowStep(members.size() + (group.name == kPictureGroup ? 1 : 0));
    for (std::size_t i = 0; i < members.size(); ++i)
      AddSettingRow(scene, area, page, *members[i], static_cast<float>(i) * step, static_cast<float>(i) * tallStep);
  }
}

}  // namespace

// Returns the page's panel, already hidden; OpenMoreSettings shows it. `parent` receives both the
// page and the brightness panel, and OpenBrightnessCheck has to be given that same object.
engine::SceneObject& AddMoreSettingsPage(engine::Scene& scene, engine::SceneObject& parent, Host& host) {
  engine::SceneObject& panel = scene.Create(kMoreSettingsPage, &parent);
  panel.Add<engine::UiRect>(engine::UiRect::Fill());
  auto& shade = panel.Add<engine::Panel>();
  shade.colour = {0, 0, 0, 0.78f};
  shade.blocksPointer = true;
  engine::SceneObject& box = scene.Create("moreSettingsBox", &panel);
  Place(box, kCentre, {0, 0}, kBox);
  box.Get<engine::UiRect>()->tall = engine::UiPlacement{kCentre, kCentre, kCentre, {0, 0}, kTallBox};
  auto& backing = box.Add<engine::Panel>();
  backing.colour = {0.03f, 0.03f, 0.03f, 0.97f};
  backing.border = {0.78f, 0.72f, 0.62f, 0.35f};
  backing.borderWidth = 2;
  MoreSettings& page = panel.Add<MoreSettings>(host);
  engine::Label& heading = AddText(scene, box, "moreSettingsHeading", "More settings", {kMargin, 24}, {800, 56}, 36);
  heading.bold = true;
  TallAt(heading.object(), {kTallMargin, 20}, {kTallInner, 56});
  const std::vector<std::string> names = GroupNames();
  AddTabs(scene, box, page, names);
  AddRows(scene, page);
  const engine::Ref<engine::SceneObject> shown(panel);
  // Centred, and at 900 - 96 = 804 it lies below the rows' area, which ends at 190 + 560 = 750.
  engine::Button& back = AddPageButton(scene, box, "moreSettingsBackButton", "Back", {kBox.x / 2 - 150, kBox.y - 96},
                                       {300, 60}, [shown] {
                                         if (shown) shown->SetActive(false);
                                       });
  TallAt(back.object(), {kTallBox.x / 2 - 150, kTallBox.y - 80}, {300, 60});
  // Has to follow AddRows, so that the group being shown is complete.
  page.ShowGroup(names.front());
  panel.SetActive(false);
  // Beside the page and not inside it, so the check can be shown while the page is hidden, as
  // OfferBrightnessCheck does. Coming after the page among the siblings puts it on top when both
  // are shown.
  AddBrightnessPanel(scene, parent, host);
  return panel;
}

namespace {

// The nearest focus up the tree, which works what is shown below it.
engine::FocusNavigator* FocusOver(engine::SceneObject& object) {
  // Starts at the parent, so a navigator on `object` itself is not considered.
  for (engine::SceneObject* holder = object.parent(); holder; holder = holder->parent())
    if (auto* navigator = holder->Get<engine::FocusNavigator>()) return navigator;
  return nullptr;
}

}  // namespace

// Shows the page on its first tab, whichever tab was open before, and puts the focus on that tab.
void OpenMoreSettings(engine::SceneObject& page) {
  page.SetActive(true);
  MoreSettings* settings = page.Get<MoreSettings>();
  engine::FocusNavigator* navigator = FocusOver(page);
  // Without a navigator above it the page still appears, but on the tab it last had and with the
  // focus unmoved.
  if (!settings || settings->groups.empty() || !navigator) return;
  settings->ShowGroup(settings->groups.front().name);
  settings->navigator = *navigator;
  // The path repeats the object names given in AddMoreSettingsPage and AddTabs, so renaming either
  // one there means changing it here.
  if (engine::SceneObject* tab = page.Find("moreSettingsBox/tab" + settings->groups.front().name))
    navigator->Focus(*tab->Get<engine::Button>());
}

// `holder` is the parent of the brightness panel. Nothing happens if it has no such panel, and
// without a navigator the panel is shown but the focus stays where it was.
void OpenBrightnessCheck(engine::SceneObject& holder) {
  engine::SceneObject* panel = holder.Find(kBrightnessPanel);
  if (!panel) return;
  panel->SetActive(true);
  engine::FocusNavigator* navigator = FocusOver(*panel);
  if (engine::SceneObject* slider = panel->Find("brightnessSlider"); slider && navigator)
    navigator->Focus(*slider->Get<engine::Gauge>());
}

// Returns whether the menu's canvas was found, not whether the check was opened: the result is
// also true when the player has already been through it.
bool OfferBrightnessCheck(engine::Scene& scene, const Prefs& prefs) {
  engine::SceneObject* canvas = scene.Find("MenuCanvas");
  // The presence of the key is what counts, whatever value is stored under it.
  if (canvas && !prefs.HasKey(keys::kBrightnessChecked)) OpenBrightnessCheck(*canvas);
  return canvas != nullptr;
}

}  // namespace murk
