/*
 * Builds each portal window from code: Open closes the window that is showing, Frame makes the
 * shade, box, title and close control, and a Build method fills the box and adds the behaviour
 * that talks to the portal. No pointer to the open window is kept; it is found again by its
 * object's name in the active scene. The behaviours and click handlers refer to this object's
 * portal, prefs and runs, which therefore have to outlive the windows.
 */
#include "frontend/portal/PortalWindows.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneDirector.h"
#include "engine/ui/Anchors.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiRect.h"
#include "frontend/portal/PortalWindow.h"
#include "frontend/portal/PortalWindowKit.h"
#include "frontend/portal/ScoreTablesWindow.h"
#include "frontend/portal/SignInWindow.h"

namespace murk {
namespace {

constexpr const char* kBoxName = "portalWindowBox";
constexpr const char* kStandName = "portalWindowStand";
constexpr float kRowHeight = 44;

// ForEachObject goes through the whole scene, so the test on holder keeps the first match. A
// navigator under an inactive parent does not count, and null means that the scene has no focus to
// borrow.
engine::SceneObject* FocusHolder(const engine::Scene& scene) {
  engine::SceneObject* holder = nullptr;
  scene.ForEachObject([&](engine::SceneObject& object) {
    if (!holder && object.activeInHierarchy() && object.Get<engine::FocusNavigator>()) holder = &object;
  });
  return holder;
}

// The nearest navigator above the window wins, and the window's own is tried only when no ancestor
// has one. This mirrors Frame, which adds one to the window when it has no holder or stands in the
// world.
void FocusFirst(engine::SceneObject& window, engine::Part& control) {
  for (engine::SceneObject* at = window.parent(); at; at = at->parent())
    if (auto* navigator = at->Get<engine::FocusNavigator>()) return navigator->Focus(control);
  if (auto* navigator = window.Get<engine::FocusNavigator>()) navigator->Focus(control);
}

}  // namespace

PortalWindows::PortalWindows(engine::SceneDirector& scenes, PortalAccount& portal, Portal& replays, Prefs& prefs,
                             PortalWindowStyle style, std::vector<PortalTrophyText> trophies,
                             std::vector<PortalTableTitle> tables)
    : scenes_(scenes),
      portal_(portal),
      replays_(replays),
      prefs_(prefs),
      style_(std::move(style)),
      trophies_(std::move(trophies)),
      tables_(std::move(tables)) {}

engine::SceneObject* PortalWindows::Current() const {
  engine::Scene* scene = scenes_.active();
  if (!scene) return nullptr;
  engine::SceneObject* found = nullptr;
  scene->ForEachObject([&](engine::SceneObject& object) {
    // Close deactivates a window before it is destroyed, so the activeSelf test skips one that was
    // closed earlier in the same frame and is still in the scene.
    if (!found && object.name() == PortalWindow::kObjectName && object.activeSelf()) found = &object;
  });
  return found;
}

std::string PortalWindows::OpenWindow() const {
  const engine::SceneObject* window = Current();
  const PortalWindow* part = window ? window->Get<PortalWindow>() : nullptr;
  return part ? part->windowKind : "none";
}

void PortalWindows::Open(PortalWindowKind window) {
  engine::Scene* scene = scenes_.active();
  if (!scene) return;
  // The old window has to close before the new one is built. If it carries its own navigator and
  // were still active, FocusHolder could pick it and the new window would become its child, then
  // vanish with it.
  if (engine::SceneObject* open = Current()) open->Get<PortalWindow>()->Close();
  switch (window) {
    case PortalWindowKind::SignIn: BuildSignIn(*scene); break;
    case PortalWindowKind::Trophies: BuildTrophies(*scene); break;
    case PortalWindowKind::ScoreTables: BuildScoreTables(*scene); break;
  }
}

// The shade over the screen, the box in its middle with the title at its top and the close control
// at its bottom. Returns the box.
engine::SceneObject& PortalWindows::Frame(engine::Scene& scene, const char* kind, const char* title, glm::vec2 size) {
  // Under a headset the window stands in the world, where the gaze can close it.
  engine::SceneObject* stand = style_.standBeforeTheGaze ? style_.standBeforeTheGaze(scene, kStandName) : nullptr;
  // A stand takes precedence over the scene's focus holder as the window's parent.
  engine::SceneObject* holder = stand ? stand : FocusHolder(scene);
  engine::SceneObject& window = scene.Create(PortalWindow::kObjectName, holder);
  window.Add<engine::UiRect>(engine::UiRect::Fill());
  auto& shade = window.Add<engine::Panel>();
  shade.colour = {0, 0, 0, 0.72f};
  shade.blocksPointer = true;
  auto& root = window.Add<PortalWindow>(kind);
  // The stand is the window's parent, not its child, so the root keeps it to let Close remove
  // both.
  root.stand = stand;
  // Under a borrowed holder the scene's navigator already serves the window, so a second one is
  // not added. On a stand the window brings its own.
  if (!holder || stand) window.Add<engine::FocusNavigator>();
  engine::SceneObject& box = scene.Create(kBoxName, &window);
  box.Add<engine::UiRect>(engine::anchors::kCentre, engine::anchors::kCentre, glm::vec2(0), size);
  auto& backing = box.Add<engine::Panel>();
  backing.colour = style_.backing;
  backing.border = style_.rim;
  backing.borderWidth = 2;
  PortalWindowKit kit(scene, box, style_);
  engine::Label& heading = kit.AddText("portalWindowTitle", title, {0, 24}, {size.x - 80, 48}, 34);
  heading.bold = true;
  engine::Ref<PortalWindow> closing(root);
  // The close control sits 90 above the box's bottom edge, whatever the size: in the 700 high
  // sign-in box it is at 610 and, being 60 high, ends 30 short of the edge.
  engine::Button& close = kit.AddButton("closePortalWindow", "Close", {0, size.y - 90}, {260, 60}, [closing] {
    if (closing) closing->Close();
  });
  close.object().Get<engine::UiRect>()->offset.y = -(size.y - 90);
  if (stand && style_.pressByGaze) style_.pressByGaze(scene, close.object());
  return box;
}

void PortalWindows::BuildSignIn(engine::Scene& scene) {
  engine::SceneObject& box = Frame(scene, "sign-in", "Sign in to the portal", {900, 700});
  PortalWindowKit kit(scene, box, style_);
  auto& window = box.Add<SignInWindow>(portal_);
  window.newsColour = style_.text;
  window.problemColour = style_.accent;
  // The handlers below hold this Ref and test it, so one that runs after the window has gone does
  // nothing.
  const engine::Ref<SignInWindow> self(window);
  // Both texts on this line start empty or fixed: SignInWindow::EveryFrame writes the label and
  // shows or hides the button. The label spans -380 to 120 and the button 140 to 380, which leaves
  // a gap of 20.
  window.signedInAs = kit.AddText("portalSignedInAs", "", {-130, 90}, {500, 52}, 26);
  window.signOutButton = kit.AddButton("portalSignOutButton", "Sign out", {260, 90}, {240, 52}, [self] {
                                 if (self) self->SignOut();
                               }).object();
  kit.AddText("portalNameCaption", "Name", {0, 160}, {760, 36}, 24).color = style_.dim;
  engine::TextField& name = kit.AddField("portalName", "3 to 20 letters, digits, _ or -", {0, 200}, {760, 56});
  kit.AddText("portalPasswordCaption", "Password", {0, 270}, {760, 36}, 24).color = style_.dim;
  engine::TextField& password = kit.AddField("portalPassword", "8 characters or more", {0, 310}, {760, 56});
  password.masked = true;
  window.name = name;
  window.password = password;
  kit.AddButton("portalSignInButton", "Sign in", {-200, 400}, {360, 60}, [self] {
    if (self) self->SignIn();
  });
  kit.AddButton("portalCreateAccountButton", "Create account", {200, 400}, {360, 60}, [self] {
    if (self) self->CreateAccount();
  });
  window.message = kit.AddText("portalSignInMessage", "", {0, 480}, {760, 80}, 26, false);
  // Submitting the password field does the same as the "Sign in" button.
  password.onSubmit = [self](const std::string&) {
    if (self) self->SignIn();
  };
  FocusFirst(*box.parent(), name);
}

void PortalWindows::BuildTrophies(engine::Scene& scene) {
  // Each trophy takes 66 units (44 * 1.5), and 220 is left for the title, message and buttons. Ten
  // trophies give 880: rows start at 90, the message lands at 750 and the buttons at 790.
  const float height = 220 + kRowHeight * 1.5f * static_cast<float>(trophies_.size());
  engine::SceneObject& box = Frame(scene, "trophies", "Trophies", {1400, height});
  PortalWindowKit kit(scene, box, style_);
  auto& window = box.Add<TrophiesWindow>(portal_, prefs_, trophies_);
  window.unlockedColour = style_.accent;
  window.waitingColour = style_.text;
  window.lockedColour = style_.dim;
  float y = 90;
  for (std::size_t at = 0; at < trophies_.size(); ++at, y += kRowHeight * 1.5f) {
    const std::string row = "trophy" + std::to_string(at);
    kit.AddText(row + "Name", trophies_[at].name, {-420, y}, {440, kRowHeight}, 28).bold = true;
    kit.AddText(row + "EarnedBy", trophies_[at].earnedBy, {60, y}, {520, kRowHeight}, 22).color = style_.dim;
    // One status is added per trophy, in the order of trophies_, because TrophiesWindow::Show
    // pairs the two lists by index.
    window.statuses.emplace_back(kit.AddText(row + "Status", "", {510, y}, {340, kRowHeight}, 24));
  }
  window.message = kit.AddText("trophiesMessage", "", {0, y}, {1300, 36}, 22, false);
  // Open closes this trophies window before it builds the sign-in one. The handler holds this
  // PortalWindows itself, not a Ref.
  window.signInAgain = kit.AddButton("trophiesSignInButton", "Sign in again", {360, height - 90}, {320, 60}, [this] {
                             Open(PortalWindowKind::SignIn);
                           }).object();
  window.signInAgain->SetActive(false);
  // The close button is looked up by the name that Frame gives it, so the two strings must stay
  // alike.
  FocusFirst(*box.parent(), *box.Find("closePortalWindow")->Get<engine::Button>());
}

void PortalWindows::BuildScoreTables(engine::Scene& scene) {
  constexpr int kRows = 10;
  // Each table has a column of 720, with 80 for the margins: two tables make the box 1520 wide.
  const float width = 720 * static_cast<float>(tables_.size()) + 80;
  engine::SceneObject& box = Frame(scene, "score-tables", "Score tables", {width, 250 + kRowHeight * (kRows + 2)});
  PortalWindowKit kit(scene, box, style_);
  // runs_ is handed over as it is now, so WatchRowsWith affects only windows opened after it.
  auto& window = box.Add<ScoreTablesWindow>(portal_, replays_, runs_);
  window.rowColour = style_.text;
  window.ownColour = style_.accent;
  const engine::Ref<ScoreTablesWindow> self(window);
  for (std::size_t column = 0; column < tables_.size(); ++column) {
    // Centres the columns about the box's middle: two tables stand at -360 and 360, a single one
    // at 0. The loop body needs at least one table, so size() - 1 cannot wrap below zero here.
    const float x = (static_cast<float>(column) - static_cast<float>(tables_.size() - 1) / 2) * 720;
    const std::string prefix = "table" + std::to_string(tables_[column].table);
    kit.AddText(prefix + "Title", tables_[column].title, {x, 90}, {660, 40}, 28).color = style_.dim;
    ScoreTableColumn shown{.table = tables_[column].table, .title = tables_[column].title};
    for (std::size_t row = 0; row < kRows; ++row) {
      const float y = 140 + kRowHeight * static_cast<float>(row);
      const std::string name = prefix + "Row" + std::to_string(row);
      shown.rows.emplace_back(kit.AddText(name, "", {x - 70, y}, {520, kRowHeight}, 24));
      // The handler keeps indices, not pointers, since shown is moved into window.columns below.
      // Each pass pushes one column, so the index matches its place there.
      engine::Button& watch = kit.AddButton(name + "Watch", "Watch", {x + 265, y + 3}, {130, kRowHeight - 6}, [self, column, row] {
        if (self) self->Watch(column, row);
      });
      watch.object().Get<engine::Label>()->fontSize = 22;
      watch.object().SetActive(false);  // until the portal says the row has a replay
      shown.watch.emplace_back(watch);
    }
    // The last row starts at 536 and ends at 580. The player's own rank follows at 590 and the
    // message at 634, above the close control at 688.
    shown.own = kit.AddText(prefix + "Own", "", {x, 150 + kRowHeight * kRows}, {660, kRowHeight}, 24);
    // ScoreTablesWindow::OnStart asks only for the columns it finds, so all of them must be in
    // place before it runs.
    window.columns.push_back(std::move(shown));
  }
  window.message = kit.AddText("scoreTablesMessage", "", {0, 150 + kRowHeight * (kRows + 1)}, {width - 80, kRowHeight}, 24, false);
  FocusFirst(*box.parent(), *box.Find("closePortalWindow")->Get<engine::Button>());
}

}  // namespace murk
