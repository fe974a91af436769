/*
 * Builds the main menu's canvas in code: title, play, account and settings columns, a bar of
 * links, and the dialogs that open over them. Small helpers make each control with its label,
 * colours and focus rim, and the section builders place it, often once for a wide screen and once
 * for a tall one. Clicks reach Menu, Oxa_News or a panel through tracked references that are
 * tested before use, and Menu also receives references to the controls it works with. Sections are
 * made in drawing order, and the tabs come after the columns because they look them up by name.
 */
#include "scenes/MenuCanvas.h"

#include <array>
#include <functional>
#include <string>

#include "content/visuals/Palette.h"
#include "controls/LookSensitivity.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Anchors.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Gauge.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/RawImage.h"
#include "frontend/AccountState.h"
#include "frontend/Menu.h"
#include "frontend/MenuTabs.h"
#include "frontend/Oxa_News.h"
#include "frontend/PlaceholderLabel.h"
#include "frontend/QualityMarks.h"
#include "frontend/Statistics.h"
#include "platform/KeptRuns.h"
#include "platform/Portal.h"
#include "platform/Application.h"
#include "platform/Host.h"
#include "scenes/FocusRim.h"
#include "scenes/MenuScene.h"
#include "scenes/MoreSettingsPage.h"
#include "scenes/SceneKit.h"

namespace murk {
namespace {

using namespace engine::anchors;
using namespace palette;

// The captions above controls use this colour, the frame rate field's placeholder the next;
// headings and button labels are set to kBone instead.
constexpr glm::vec4 kDim{0.7f, 0.67f, 0.6f, 1};
constexpr glm::vec4 kHint{0.62f, 0.6f, 0.56f, 0.8f};
constexpr glm::vec4 kShade{0.02f, 0.02f, 0.02f, 0.62f};
constexpr glm::vec4 kRim{0.78f, 0.72f, 0.62f, 0.35f};

// These names are used both to create the panels and to find them again on a click, so the two
// uses must stay the same.
constexpr const char* kStatisticsPanel = "statisticsPanel";
constexpr const char* kNewsPanel = "newsPanel";
constexpr const char* kErasePanel = "eraseConfirmPanel";
constexpr const char* kEraseCancel = "eraseCancelButton";

// The columns' inner width, and the height of one row of controls.
constexpr float kColumn = 520;
constexpr float kRow = 60;

// A tall screen shows one column at a time, the width of the screen, below the title and the tabs.
constexpr float kTallWidth = engine::kTallReferenceScreen.x;
// The tabs' row starts at -104 and is 68 high, so it ends at -172; the column begins 12 units
// below it.
constexpr float kTallColumnTop = -184;
constexpr float kTallDialogWidth = kTallWidth - 10;

// Where `object` sits on a tall screen, pinned by `anchor` as Place pins it.
void StandTall(engine::SceneObject& object, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
  // The object must already have its UiRect, from Place or Add, because the result of Get is used
  // without a test.
  object.Get<engine::UiRect>()->tall = engine::UiPlacement{anchor, anchor, anchor, offset, size};
}

// Pinned by its top centre to the top centre of its column, `y` below the column's top.
void PlaceInColumn(engine::SceneObject& object, float x, float y, glm::vec2 size) {
  // Callers give `y` as a distance downwards, and the sign is turned here: 84 becomes an offset of
  // -84.
  object.Add<engine::UiRect>(kTop, kTop, glm::vec2(x, -y), size);
}

// A frame round the control, shown while the keyboard or gamepad has it.
engine::SceneObject& AddColumn(engine::Scene& scene, engine::SceneObject& canvas, const char* name, glm::vec2 anchor,
                               float x, float height, float width = kColumn + 80) {
  // On a wide screen the columns stand side by side at their own anchors. On a tall one they all
  // get the same place, so they would overlap if the tabs did not show one at a time. The default
  // width of 600 leaves 40 units on each side of the 520 wide controls.
  engine::SceneObject& column = scene.Create(name, &canvas);
  Place(column, anchor, {x, -200}, {width, height});
  StandTall(column, kTop, {0, kTallColumnTop}, {kTallWidth, height});
  auto& panel = column.Add<engine::Panel>();
  panel.colour = kShade;
  panel.border = kRim;
  panel.borderWidth = 2;
  return column;
}

// Makes a left-aligned line as wide as a standard column. In a narrower or wider box the caller
// changes the size of its UiRect afterwards.
engine::Label& AddCaption(engine::Scene& scene, engine::SceneObject& parent, std::string name, std::string text,
                          float y, int fontSize = 24) {
  engine::Label& label = AddLabel(scene, parent, std::move(name), std::move(text), fontSize);
  label.color = kDim;
  label.alignment = engine::TextAlign::Left;
  PlaceInColumn(label.object(), 0, y, {kColumn, 40});
  return label;
}

// A caption restyled as a heading, 24 units below the parent's top. A caller that wants it
// elsewhere writes to the UiRect's offset directly, where downwards is negative.
engine::Label& AddHeading(engine::Scene& scene, engine::SceneObject& parent, std::string name, std::string text) {
  engine::Label& label = AddCaption(scene, parent, std::move(name), std::move(text), 24, 32);
  label.color = kBone;
  label.bold = true;
  return label;
}

// Makes the button and its look but gives it no position, so each caller must follow with Place or
// PlaceInColumn. The label sits on the button's own object, which is why callers can recolour it
// through Get.
engine::Button& AddMenuButton(engine::Scene& scene, engine::SceneObject& parent, std::string name, std::string caption,
                              std::function<void()> onClick) {
  engine::Button& button = AddButton(scene, parent, std::move(name), std::move(caption), std::move(onClick));
  engine::Label& label = *button.object().Get<engine::Label>();
  label.color = kBone;
  label.fontSize = 28;
  AddFocusRim(scene, button.object());
  return button;
}

// The control and its caption share one object, so hiding that object hides the whole row. The
// caller connects onChanged, since this template only knows how to make and place the control.
template <class Control>
Control& AddSwitch(engine::Scene& scene, engine::SceneObject& parent, std::string name, std::string caption, float y) {
  engine::SceneObject& object = scene.Create(std::move(name), &parent);
  Control& control = object.Add<Control>();
  engine::Label& label = object.Add<engine::Label>();
  label.text = std::move(caption);
  label.color = kBone;
  label.fontSize = 28;
  label.alignment = engine::TextAlign::Left;
  PlaceInColumn(object, 0, y, {kColumn, kRow});
  AddFocusRim(scene, object);
  return control;
}

// The position in this list is the mode number given to Menu::SetGameMode, so the order matters
// and must match the captions in AddModes.
constexpr std::array<const char*, 3> kModeControls = {"normalMode", "deafMode", "vrMode"};

// The chosen mode's caption stands out; a new visit starts in the normal mode.
void MarkMode(const engine::SceneObject& column, int mode) {
  // Recolours all three captions on each call, which also clears the earlier choice. A control
  // that the column does not hold is skipped.
  for (int each = 0; each < 3; ++each)
    if (const engine::SceneObject* control = column.Find(kModeControls[each]))
      control->Get<engine::Label>()->color = each == mode ? kBlood : kBone;
}

// Each button tells the menu its mode and then moves the mark. Both references are copied into the
// handler and tested separately, so the mark still moves if the menu is gone.
void AddModes(engine::Scene& scene, engine::SceneObject& column, const engine::Ref<Menu>& menu) {
  constexpr const char* kCaptions[] = {"Normal", "Deaf", "VR"};
  const engine::Ref<engine::SceneObject> marks(column);
  for (int mode = 0; mode < 3; ++mode) {
    engine::Button& button = AddMenuButton(scene, column, kModeControls[mode], kCaptions[mode], [menu, marks, mode] {
      if (menu) menu->SetGameMode(mode);
      if (marks) MarkMode(*marks, mode);
    });
    // The modes 0, 1 and 2 stand at x = -180, 0 and 180; with a width of 164 that leaves 16 units
    // between neighbours.
    PlaceInColumn(button.object(), static_cast<float>(mode - 1) * 180, 84, {164, kRow});
  }
  // Comes after the loop, because the buttons are found by name and must exist before one can be
  // marked.
  MarkMode(column, 0);
}

// Stacks the mode buttons, the difficulties and the tutorial in one column. Choosing a mode only
// stores it, while a difficulty button passes its number to Menu::SetDiffcultyAndGO.
void AddPlayColumn(engine::Scene& scene, engine::SceneObject& canvas, const engine::Ref<Menu>& menu) {
  engine::SceneObject& column = AddColumn(scene, canvas, "playPanel", kTopLeft, 100, 720);
  AddHeading(scene, column, "modeHeading", "Game mode");
  AddModes(scene, column, menu);
  // Written straight to the UiRect, so the distance down is negative here, unlike the `y` values
  // passed to PlaceInColumn.
  AddHeading(scene, column, "difficultyHeading", "Difficulty").object().Get<engine::UiRect>()->offset.y = -176;
  const char* difficulties[] = {"Easy", "Medium", "Hard", "Nightmare", "Free mode"};
  // Difficulties count from 1, so the caption index is one less and free mode is number 5. The
  // rows start at 236 and step by 72, which puts the fifth at 524 and its end at 584, above the
  // tutorial button at 628.
  for (int difficulty = 1; difficulty <= 5; ++difficulty) {
    const std::string name = difficulty == 5 ? "freeMode" : "difficulty" + std::to_string(difficulty);
    engine::Button& button = AddMenuButton(scene, column, name, difficulties[difficulty - 1], [menu, difficulty] {
      if (menu) menu->SetDiffcultyAndGO(difficulty);
    });
    PlaceInColumn(button.object(), 0, 236 + static_cast<float>(difficulty - 1) * 72, {kColumn, kRow});
  }
  engine::Button& tutorial = AddMenuButton(scene, column, "tutorialButton", "Tutorial", [menu] {
    if (menu) menu->LoadTut();
  });
  PlaceInColumn(tutorial.object(), 0, 628, {kColumn, kRow});
}

// Between the two columns: the portal account's actions.
void AddAccountColumn(engine::Scene& scene, engine::SceneObject& canvas, Host& host, const engine::Ref<Menu>& menu) {
  // Narrower than the other columns, so the heading, the state line and the buttons are each cut
  // to 340 to keep 30 units free on both sides.
  constexpr float kWidth = 400;
  engine::SceneObject& column = AddColumn(scene, canvas, "accountPanel", kTop, 0, 384, kWidth);
  engine::Label& heading = AddHeading(scene, column, "accountHeading", "Account");
  heading.object().Get<engine::UiRect>()->size.x = kWidth - 60;
  // Who is signed in, under the heading.
  engine::Label& state = AddCaption(scene, column, "accountState", "", 68);
  state.object().Get<engine::UiRect>()->size = {kWidth - 60, 32};
  column.Add<AccountState>(host).state = state;
  struct Action {
    const char* name;
    const char* caption;
    // A pointer to a Menu method that takes no arguments, so a single loop can make all these
    // buttons.
    void (Menu::*run)();
  };
  constexpr Action kActions[] = {{"signInButton", "Sign in", &Menu::SignIn},
                                 {"trophiesButton", "Trophies", &Menu::ShowThrophies},
                                 {"leaderboardsButton", "Score tables", &Menu::ShowLeaderboards},
                                 {"syncButton", "Sync", &Menu::Sync}};
  // The rows start at 110 and step by 64, so the fourth begins at 302 and ends at 362, within the
  // column's height of 384. Another action needs a taller column.
  float y = 110;
  for (const Action& action : kActions) {
    // The method pointer is copied into the handler, which lives on after the loop variable and
    // the table are gone.
    engine::Button& button = AddMenuButton(scene, column, action.name, action.caption, [menu, run = action.run] {
      if (menu) (menu.get()->*run)();
    });
    PlaceInColumn(button.object(), 0, y, {kWidth - 60, kRow});
    y += 64;
  }
}

// The toggles' new values are dropped in the handlers: Menu is told only that something changed.
// It holds references to the toggles, set here.
void AddSwitches(engine::Scene& scene, engine::SceneObject& column, Menu& menu) {
  const engine::Ref<Menu> handler(menu);
  auto& effects = AddSwitch<engine::Toggle>(scene, column, "effects", "Visual effects", 84);
  effects.onChanged = [handler](bool) {
    if (handler) handler->EffectsSwap();
  };
  menu.effects = effects;
  auto& music = AddSwitch<engine::Toggle>(scene, column, "music", "Music", 144);
  music.onChanged = [handler](bool) {
    if (handler) handler->MusicSwap();
  };
  menu.music = music;
}

// Below the others: where the switch is hidden, its row reads as the space before the last controls.
void AddTouchSwitch(engine::Scene& scene, engine::SceneObject& column, Menu& menu) {
  // Made even where it stays hidden, so that Menu has a toggle to refer to and the layout can
  // switch it on later. Its row at 544 ends at 604, clear of the buttons at 628.
  const engine::Ref<Menu> handler(menu);
  auto& touch = AddSwitch<engine::Toggle>(scene, column, "touchInputToggle", "Touch controls", 544);
  touch.onChanged = [handler](bool) {
    if (handler) handler->TouchInputSwap();
  };
  touch.object().SetActive(false);  // shown by the web layout
  menu.touchInputToggle = touch;
}

// A caption with an adjustable gauge below it, limited to the lowest and highest look sensitivity.
// As with the switches, the handler passes no value on, and the gauge itself is handed to Menu.
void AddSensitivity(engine::Scene& scene, engine::SceneObject& column, Menu& menu) {
  const engine::Ref<Menu> handler(menu);
  AddCaption(scene, column, "sensitivityCaption", "Look sensitivity", 204);
  engine::SceneObject& object = scene.Create("sensitivity", &column);
  PlaceInColumn(object, 0, 252, {kColumn - 40, 22});
  auto& sensitivity = object.Add<engine::Gauge>();
  sensitivity.minValue = kLowestLookSensitivity;
  sensitivity.maxValue = kHighestLookSensitivity;
  sensitivity.value = 0;
  sensitivity.interactable = true;
  sensitivity.onChanged = [handler](float) {
    if (handler) handler->ChangeSensitivity();
  };
  AddFocusRim(scene, object);
  menu.sensitivity = sensitivity;
}

// A caption, a text field and the field's placeholder, all three handed to Menu. The submitted
// text is not passed to SetCustomFPS, which takes no argument.
void AddFrameRate(engine::Scene& scene, engine::SceneObject& column, Menu& menu) {
  const engine::Ref<Menu> handler(menu);
  menu.defaultFPSText = AddCaption(scene, column, "defaultFPSText", "FPS (Default:)", 292);
  engine::SceneObject& field = scene.Create("customFPS", &column);
  PlaceInColumn(field, 0, 336, {kColumn, kRow});
  auto& customFPS = field.Add<engine::TextField>();
  customFPS.onSubmit = [handler](const std::string&) {
    if (handler) handler->SetCustomFPS();
  };
  menu.customFPS = customFPS;
  // The field's placeholder is this label: it also carries the field's hints and refusals.
  engine::Label& placeholder = AddLabel(scene, field, "FPSPlaceholder", "Custom FPS");
  placeholder.color = kHint;
  placeholder.alignment = engine::TextAlign::Left;
  placeholder.object().Add<engine::UiRect>(engine::UiRect::Fill(14));
  // This component joins the field and its label, so both references must be set; Menu gets the
  // same label and can write to it.
  auto& shown = placeholder.object().Add<PlaceholderLabel>();
  shown.field = customFPS;
  shown.label = placeholder;
  menu.FPSPlaceholder = placeholder;
  AddFocusRim(scene, field);
}

// Makes one button for each quality level the application reports, sharing the column's width
// between them. QualityMarks receives the two colours and the captions.
void AddQuality(engine::Scene& scene, engine::SceneObject& column, Host& host, Menu& menu) {
  constexpr const char* kQualityCaptions[] = {"Low", "Medium", "High"};
  constexpr float kGap = 16;
  const engine::Ref<Menu> handler(menu);
  AddCaption(scene, column, "qualityCaption", "Graphics quality", 410);
  const int levels = host.app.qualityLevelCount();
  auto& marks = column.Add<QualityMarks>(host.app);
  marks.chosen = kBlood;
  marks.other = kBone;
  // The gaps come off first and the rest is divided: three levels give (520 - 32) / 3, about 162.7
  // each. With no levels the division is skipped and no buttons are made.
  const float width = levels > 0 ? (kColumn - kGap * static_cast<float>(levels - 1)) / static_cast<float>(levels) : 0;
  for (int level = 0; level < levels; ++level) {
    // Only three levels have a caption of their own; the next, index 3, reads "Level 3".
    const std::string caption = level < 3 ? kQualityCaptions[level] : "Level " + std::to_string(level);
    engine::Button& button = AddMenuButton(scene, column, "quality" + std::to_string(level), caption, [handler, level] {
      if (handler) handler->SetQualityLevelTo(level);
    });
    // Starts at the column's left edge and adds half a width, as the buttons are placed by their
    // centre. With three levels this gives about -178.7, 0 and 178.7.
    const float x = -kColumn / 2 + width / 2 + static_cast<float>(level) * (width + kGap);
    PlaceInColumn(button.object(), x, 454, {width, kRow});
    // Added in level order, so a caption's index is its quality level.
    marks.captions.emplace_back(button.object().Get<engine::Label>());
  }
}

// Shows the erase question, starting on the control that keeps the data.
void AskToErase(engine::SceneObject& canvas) {
  // Looked up on each click, since the panel does not exist yet when the erase button is made.
  engine::SceneObject* panel = canvas.Find(kErasePanel);
  if (!panel) return;
  panel->SetActive(true);
  // The path goes from the panel through its box to the button, so it depends on the box name that
  // AddEraseQuestion uses. The panel is switched on before the focus moves into it.
  engine::SceneObject* keep = panel->Find(std::string("eraseConfirmBox/") + kEraseCancel);
  engine::FocusNavigator* focus = canvas.Get<engine::FocusNavigator>();
  if (keep && focus) focus->Focus(*keep->Get<engine::Button>());
}

// Gives null when the canvas is gone, the panel is not found or it carries no Statistics, so
// callers must test the result.
Statistics* StatisticsOn(const engine::Ref<engine::SceneObject>& canvas) {
  const engine::SceneObject* panel = canvas ? canvas->Find(kStatisticsPanel) : nullptr;
  return panel ? panel->Get<Statistics>() : nullptr;
}

// The statistics panel and the erase question are made last, to draw over everything; these controls
// find them when used.
void AddSettingsColumn(engine::Scene& scene, engine::SceneObject& canvas, Host& host, Menu& menu) {
  // Adds the rows in groups, each with its own fixed distance from the column's top. Moving one
  // group means checking its neighbours, because nothing is laid out automatically.
  engine::SceneObject& column = AddColumn(scene, canvas, "settingsPanel", kTopRight, -100, 760);
  AddHeading(scene, column, "settingsHeading", "Settings");
  AddSwitches(scene, column, menu);
  AddSensitivity(scene, column, menu);
  AddFrameRate(scene, column, menu);
  AddQuality(scene, column, host, menu);
  AddTouchSwitch(scene, column, menu);
  const engine::Ref<engine::SceneObject> records(canvas);
  engine::Button& statistics = AddMenuButton(scene, column, "statisticsButton", "Statistics", [records] {
    if (Statistics* panel = StatisticsOn(records)) panel->object().SetActive(true);
  });
  // Two buttons share this row: centres at -134 and 134 with a width of 252 leave 16 units between
  // them and reach the column's edges at -260 and 260.
  PlaceInColumn(statistics.object(), -134, 628, {252, kRow});
  // Only asks: the question's own control erases.
  engine::Button& erase = AddMenuButton(scene, column, "eraseButton", "Erase all data", [records] {
    if (records) AskToErase(*records);
  });
  PlaceInColumn(erase.object(), 134, 628, {252, kRow});
  erase.object().Get<engine::Label>()->color = kBlood;
  engine::Button& more = AddMenuButton(scene, column, "moreSettingsButton", "More settings", [records] {
    if (engine::SceneObject* page = records ? records->Find(kMoreSettingsPage) : nullptr) OpenMoreSettings(*page);
  });
  PlaceInColumn(more.object(), 0, 696, {kColumn, kRow});
}

// Makes a button for each entry of kMenuLinks and then Quit, in one row on a wide screen.
void AddLinksAndQuit(engine::Scene& scene, engine::SceneObject& canvas, const LinkAddresses& links, Menu& menu) {
  const engine::Ref<Menu> handler(menu);
  engine::SceneObject& bar = scene.Create("linksBar", &canvas);
  Place(bar, kBottom, {0, 50}, {1720, kRow});
  StandTall(bar, kBottom, {0, 20}, {kTallWidth, 2 * kRow + 16});
  // Two to a row on a tall screen.
  int slot = 0;
  const auto standInRow = [&slot](engine::SceneObject& control) {
    // The first two slots take the upper row and later ones the lower. There is room for four: a
    // fifth control, slot 4, would land on the same place as slot 2.
    StandTall(control, kCentre, {slot % 2 == 0 ? -134.0f : 134.0f, slot < 2 ? 38.0f : -38.0f}, {256, kRow});
    ++slot;
  };
  float x = -640;
  for (const MenuLink& link : kMenuLinks) {
    const auto found = links.find(link.setting);
    // A link with no configured address keeps its button, but the empty string makes it
    // non-interactable below, so the row's layout does not depend on the settings.
    const std::string address = found != links.end() ? found->second : "";
    engine::Button& button =
        AddMenuButton(scene, bar, std::string(link.control), std::string(link.caption), [handler, address] {
          if (handler) handler->LoadURL(address);
        });
    Place(button.object(), kCentre, {x, 0}, {300, kRow});
    standInRow(button.object());
    button.interactable = !address.empty();
    x += 330;
  }
  engine::Button& quit = AddMenuButton(scene, bar, "exitButton", "Quit", [handler] {
    if (handler) handler->Exit();
  });
  Place(quit.object(), kCentre, {700, 0}, {240, kRow});
  standInRow(quit.object());
  menu.exitButton = quit.object();
}

// A panel hidden until a control shows it: it shades the rest of the menu, draws its box over it,
// and while it is shown only its own controls take the focus. Returns the box.
engine::SceneObject& AddDialog(engine::Scene& scene, engine::SceneObject& canvas, const char* name, const char* boxName,
                               glm::vec2 boxSize) {
  // The panel covers the canvas and holds the box. Callers add their controls to the returned box
  // and reach the panel through its parent, which is the object to switch on and off.
  engine::SceneObject& panel = scene.Create(name, &canvas);
  panel.Add<engine::UiRect>(engine::UiRect::Fill());
  auto& shade = panel.Add<engine::Panel>();
  shade.colour = {0, 0, 0, 0.72f};
  // Keeps the pointer from reaching the menu's controls beneath the shade.
  shade.blocksPointer = true;
  panel.SetActive(false);
  engine::SceneObject& box = scene.Create(boxName, &panel);
  Place(box, kCentre, {0, 40}, boxSize);
  auto& backing = box.Add<engine::Panel>();
  backing.colour = {0.03f, 0.03f, 0.03f, 0.97f};
  backing.border = kRim;
  backing.borderWidth = 2;
  return box;
}

constexpr const char* kNoReplayKept = "No replay of such a run is kept yet";

// A control of the statistics panel that watches a kept replay in a window of its own.
void AddWatchButton(engine::Scene& scene, engine::SceneObject& box, Host& host, const char* name, const char* caption,
                    float x, std::function<bool(KeptRuns&)> watch) {
  // `host` is captured by reference, so it must outlive the canvas. The notice appears both when
  // there is no store of kept runs and when `watch` returns false.
  engine::Button& button = AddMenuButton(scene, box, name, caption, [&host, watch] {
    if (!host.runs || !watch(*host.runs)) host.portal.PortalNotify(kNoReplayKept);
  });
  Place(button.object(), kBottom, {x, 120}, {280, kRow});
  // Upright, one over the other above the close control, the first lowest.
  StandTall(button.object(), kBottom, {0, 110 + (x / 300 + 1) * (kRow + 20)}, {400, kRow});
}

// Puts the records' text, three replay buttons and a close button into one dialog.
void AddStatisticsPanel(engine::Scene& scene, engine::SceneObject& canvas, Host& host) {
  engine::SceneObject& box = AddDialog(scene, canvas, kStatisticsPanel, "statisticsBox", {960, 600});
  StandTall(box, kCentre, {0, 0}, {kTallDialogWidth, 1000});
  engine::SceneObject& panel = *box.parent();
  // Statistics sits on the panel and not on the box, because StatisticsOn looks for it there.
  auto& statistics = panel.Add<Statistics>(host);
  engine::SceneObject& heading = AddHeading(scene, box, "statisticsHeading", "Statistics").object();
  heading.Get<engine::UiRect>()->size.x = 860;
  StandTall(heading, kTop, {0, -24}, {kTallDialogWidth - 40, 40});
  engine::Label& stats = AddLabel(scene, box, "stats", "", 30);
  stats.color = kBone;
  stats.alignment = engine::TextAlign::Left;
  PlaceInColumn(stats.object(), 0, 90, {860, 380});
  StandTall(stats.object(), kTop, {0, -90}, {kTallDialogWidth - 40, 420});
  statistics.stats = stats;
  // The replays' controls first, so the close control is drawn on top, last.
  AddWatchButton(scene, box, host, "watchLastRunButton", "Watch last run", -300,
                 [](KeptRuns& runs) { return runs.WatchLast(); });
  AddWatchButton(scene, box, host, "watchBestRunButton", "Watch best", 0,
                 [](KeptRuns& runs) { return runs.WatchBest("normal"); });
  AddWatchButton(scene, box, host, "watchBestDeafRunButton", "Watch best deaf", 300,
                 [](KeptRuns& runs) { return runs.WatchBest("deaf"); });
  // Closing switches the panel off and does not destroy it, so the same panel can be opened again.
  const engine::Ref<engine::SceneObject> shown(panel);
  engine::Button& close = AddMenuButton(scene, box, "closeStatisticsButton", "Close", [shown] {
    if (shown) shown->SetActive(false);
  });
  Place(close.object(), kBottom, {0, 40}, {260, kRow});
}

// Hidden until new news or its control opens it; over the menu, as the statistics panel is. The
// controller sits elsewhere, so the panel outlives it when it gives up.
void AddNewsPanel(engine::Scene& scene, engine::SceneObject& canvas, Oxa_News& news) {
  // Upright: the picture over the text, the link over the other two controls.
  engine::SceneObject& box = AddDialog(scene, canvas, kNewsPanel, "newsBox", {1200, 700});
  // In this layout the picture ends 390 below the top and the text runs from 410 to 740, leaving
  // the bottom of the 1000 high box to the two rows of buttons.
  StandTall(box, kCentre, {0, 0}, {kTallDialogWidth, 1000});
  engine::SceneObject& panel = *box.parent();
  // The controller gets references to the panel, title, picture, text and link label, so it can
  // fill them once news arrives; until then they show the loading texts and picture set here.
  news.newsPanel = panel;
  engine::Label& heading = AddHeading(scene, box, "newsTitle", "News");
  heading.object().Get<engine::UiRect>()->size.x = 1100;
  StandTall(heading.object(), kTop, {0, -24}, {kTallDialogWidth - 40, 40});
  news.title = heading;
  engine::SceneObject& picture = scene.Create("NewsPic", &box);
  Place(picture, kTopLeft, {40, -90}, {440, 440});
  StandTall(picture, kTop, {0, -90}, {300, 300});
  engine::RawImage& shown = picture.Add<engine::RawImage>();
  shown.picture = news.LoadingPic;
  news.NewsPic = shown;
  engine::Label& text = AddLabel(scene, box, "newsText", "Loading News, Please wait...", 26);
  text.color = kBone;
  text.alignment = engine::TextAlign::Left;
  Place(text.object(), kTopLeft, {520, -90}, {640, 440});
  StandTall(text.object(), kTop, {0, -410}, {kTallDialogWidth - 40, 330});
  news.newsText = text;
  const engine::Ref<Oxa_News> handler(news);
  engine::Button& link = AddMenuButton(scene, box, "newsLinkButton", "Loading News Link...", [handler] {
    if (handler) handler->FollowLink();
  });
  Place(link.object(), kBottom, {-300, 40}, {520, kRow});
  // One row above the others: 30 for the margin, 60 for the lower row and 20 for the gap put it
  // 110 above the bottom.
  StandTall(link.object(), kBottom, {0, 30 + kRow + 20}, {kTallDialogWidth - 40, kRow});
  news.newsLinkTitle = *link.object().Get<engine::Label>();
  engine::Button& reload = AddMenuButton(scene, box, "reloadNewsButton", "Reload", [handler] {
    if (handler) handler->Reload();
  });
  Place(reload.object(), kBottom, {150, 40}, {260, kRow});
  StandTall(reload.object(), kBottom, {-125, 30}, {230, kRow});
  // The close button refers to the panel and not to the controller, so it still works after the
  // controller is gone.
  const engine::Ref<engine::SceneObject> opened(panel);
  engine::Button& close = AddMenuButton(scene, box, "closeNewsButton", "Close", [opened] {
    if (opened) opened->SetActive(false);
  });
  Place(close.object(), kBottom, {430, 40}, {260, kRow});
  StandTall(close.object(), kBottom, {125, 30}, {230, kRow});
}

// Under the account actions and the portal's busy line: opens the news panel, new news or not.
void AddNewsButton(engine::Scene& scene, engine::SceneObject& canvas) {
  // A child of the canvas and not of the account column, so hiding that column does not hide it;
  // AddTabs lists it separately for this reason.
  const engine::Ref<engine::SceneObject> records(canvas);
  engine::Button& button = AddMenuButton(scene, canvas, "newsButton", "News", [records] {
    if (engine::SceneObject* panel = records ? records->Find(kNewsPanel) : nullptr) panel->SetActive(true);
  });
  Place(button.object(), kTop, {0, -660}, {340, kRow});
  // The account column is 384 high, so 470 below its top leaves 86 units between its end and this
  // button.
  StandTall(button.object(), kTop, {0, kTallColumnTop - 470}, {340, kRow});
}

// Erasing everything asks first. Keeping the data is the control the question starts on; the other
// erases, as the erase control once did, and the statistics panel's notice confirms it.
void AddEraseQuestion(engine::Scene& scene, engine::SceneObject& canvas, Menu& menu) {
  // The dialog behind the settings column's erase button, which opens it through AskToErase.
  engine::SceneObject& box = AddDialog(scene, canvas, kErasePanel, "eraseConfirmBox", {900, 400});
  box.Get<engine::UiRect>()->offset.y = 200;  // clear of the portal's busy line under the account's controls
  StandTall(box, kCentre, {0, 0}, {kTallDialogWidth, 480});
  engine::SceneObject& heading = AddHeading(scene, box, "eraseHeading", "Erase all data?").object();
  heading.Get<engine::UiRect>()->size.x = 800;
  StandTall(heading, kTop, {0, -24}, {kTallDialogWidth - 40, 40});
  engine::Label& warning = AddLabel(scene, box, "eraseWarning",
                                    "Every setting, best score and trophy kept on this device will be gone for good.", 30);
  warning.color = kBone;
  warning.alignment = engine::TextAlign::Left;
  PlaceInColumn(warning.object(), 0, 100, {800, 130});
  StandTall(warning.object(), kTop, {0, -90}, {kTallDialogWidth - 40, 200});
  // Shared by both buttons: keeping the data just hides the question, and erasing hides it as the
  // last step.
  const engine::Ref<engine::SceneObject> shown(*box.parent());
  engine::Button& keep = AddMenuButton(scene, box, kEraseCancel, "Keep my data", [shown] {
    if (shown) shown->SetActive(false);
  });
  Place(keep.object(), kBottom, {-170, 40}, {300, kRow});
  StandTall(keep.object(), kBottom, {0, 30 + kRow + 20}, {400, kRow});
  const engine::Ref<Menu> handler(menu);
  const engine::Ref<engine::SceneObject> records(canvas);
  engine::Button& erase = AddMenuButton(scene, box, "eraseConfirmButton", "Erase", [handler, records, shown] {
    // The data is cleared before the statistics are checked, so that the check works on what is
    // left. Each step has its own test, so the question closes even if the menu or the statistics
    // panel is gone.
    if (handler) handler->ClearData();
    if (Statistics* panel = StatisticsOn(records)) panel->CheckStats();
    if (shown) shown->SetActive(false);
  });
  Place(erase.object(), kBottom, {170, 40}, {300, kRow});
  StandTall(erase.object(), kBottom, {0, 30}, {400, kRow});
  erase.object().Get<engine::Label>()->color = kBlood;
}

// Makes two titles and lets the layout choose: the large left-aligned one is not shown on a tall
// screen, the smaller one not on a wide screen. A change of wording has to be made in both.
void AddTitle(engine::Scene& scene, engine::SceneObject& canvas) {
  engine::Label& title = AddLabel(scene, canvas, "title", "MURKHALLS", 84);
  title.color = kBone;
  title.bold = true;
  title.alignment = engine::TextAlign::Left;
  Place(title.object(), kTopLeft, {110, -50}, {1000, 110});
  title.object().Get<engine::UiRect>()->shownTall = false;
  engine::Label& narrow = AddLabel(scene, canvas, "tallTitle", "MURKHALLS", 56);
  narrow.color = kBone;
  narrow.bold = true;
  Place(narrow.object(), kTop, {0, -16}, {kTallWidth - 20, 80});
  narrow.object().Get<engine::UiRect>()->shownWide = false;
}

// A tall screen's row of tabs under the title, one for each column; a wide screen has none.
void AddTabs(engine::Scene& scene, engine::SceneObject& canvas, Menu& menu) {
  engine::SceneObject& row = scene.Create("menuTabs", &canvas);
  Place(row, kTop, {0, -104}, {kTallWidth, 68});
  row.Get<engine::UiRect>()->shownWide = false;
  MenuTabs& tabs = row.Add<MenuTabs>();
  tabs.chosen = kBlood;
  tabs.other = kBone;
  struct Tab {
    const char* name;
    const char* caption;
    std::vector<engine::SceneObject*> shown;
  };
  // The objects are looked up now, by name, so the columns and the news button must already be on
  // the canvas, and menu.loadingPortal must be set before the canvas is built to belong to the
  // account page.
  const Tab kTabs[] = {{"playTab", "Play", {canvas.Find("playPanel")}},
                       {"accountTab", "Account", {canvas.Find("accountPanel"), canvas.Find("newsButton"),
                                                  menu.loadingPortal.get()}},
                       {"settingsTab", "Settings", {canvas.Find("settingsPanel")}}};
  const engine::Ref<MenuTabs> chooser(tabs);
  // The handler keeps the page's index, which matches because pages are appended in the same order
  // as the table. The tabs stand at x = -176, 0 and 176 and are 168 wide, leaving gaps of 8.
  for (std::size_t page = 0; page < std::size(kTabs); ++page) {
    engine::Button& tab = AddMenuButton(scene, row, kTabs[page].name, kTabs[page].caption, [chooser, page] {
      if (chooser) chooser->Show(page);
    });
    Place(tab.object(), kCentre, {(static_cast<float>(page) - 1) * 176, 0}, {168, 64});
    MenuTabs::Page& shown = tabs.pages.emplace_back();
    shown.tab = tab.object().Get<engine::Label>();
    // An object that was not found is left out of its page, and the tab still works for the rest.
    for (engine::SceneObject* object : kTabs[page].shown)
      if (object) shown.objects.emplace_back(object);
  }
}

}  // namespace

// The order of these calls matters. The columns and the news button come before the tabs that look
// them up, and the dialogs follow so that they draw over the menu. Buttons made earlier find those
// dialogs by name when clicked, so the names must be kept.
void BuildMenuCanvas(engine::Scene& scene, Host& host, const LinkAddresses& links, Menu& menu, Oxa_News& news) {
  engine::SceneObject& canvas = scene.Create("MenuCanvas");
  canvas.Add<engine::UiRect>(engine::UiRect::Fill());
  AddKeyboardFocus(canvas);
  AddTitle(scene, canvas);
  AddPlayColumn(scene, canvas, engine::Ref<Menu>(menu));
  AddAccountColumn(scene, canvas, host, engine::Ref<Menu>(menu));
  AddNewsButton(scene, canvas);
  AddSettingsColumn(scene, canvas, host, menu);
  AddLinksAndQuit(scene, canvas, links, menu);
  AddTabs(scene, canvas, menu);
  AddStatisticsPanel(scene, canvas, host);
  AddNewsPanel(scene, canvas, news);
  AddEraseQuestion(scene, canvas, menu);
  AddMoreSettingsPage(scene, canvas, host);
}

}  // namespace murk
