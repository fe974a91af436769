#pragma once

#include <string>
#include <vector>

#include "frontend/portal/PortalWindowStyle.h"
#include "frontend/portal/TrophiesWindow.h"
#include "platform/portal/PortalAccount.h"

namespace engine {
class Scene;
class SceneDirector;
class SceneObject;
}  // namespace engine

namespace murk {

class KeptRuns;
class Portal;
class Prefs;

struct PortalTableTitle {
  int table = 0;
  std::string title;
};

// Opens the portal client's windows in the active scene, one at a time, over everything else: under
// the scene's keyboard focus when it has one (so only the window's controls take the keys), else on
// a focus of its own.
class PortalWindows {
 public:
  // `replays`: where the score tables' rows fetch their replays (the client whose account it is).
  PortalWindows(engine::SceneDirector& scenes, PortalAccount& portal, Portal& replays, Prefs& prefs,
                PortalWindowStyle style, std::vector<PortalTrophyText> trophies, std::vector<PortalTableTitle> tables);

  // Where a row's replay is played (none: the rows offer no "Watch").
  void WatchRowsWith(KeptRuns* runs) { runs_ = runs; }

  void Open(PortalWindowKind window);
  // "sign-in", "trophies", "score-tables", or "none".
  std::string OpenWindow() const;

 private:
  engine::SceneObject* Current() const;
  engine::SceneObject& Frame(engine::Scene& scene, const char* kind, const char* title, glm::vec2 size);
  void BuildSignIn(engine::Scene& scene);
  void BuildTrophies(engine::Scene& scene);
  void BuildScoreTables(engine::Scene& scene);

  engine::SceneDirector& scenes_;
  PortalAccount& portal_;
  Portal& replays_;
  KeptRuns* runs_ = nullptr;
  Prefs& prefs_;
  PortalWindowStyle style_;
  std::vector<PortalTrophyText> trophies_;
  std::vector<PortalTableTitle> tables_;
};

}  // namespace murk
