#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "platform/portal/PortalRecords.h"

namespace murk {

class KeptRuns;
class Portal;
class PortalAccount;

// One score table as the window shows it: its id on the portal, its title, and its labels (set
// up with the window): ten rows, each with its "Watch" control, the player's own rank below them,
// and a message.
struct ScoreTableColumn {
  int table = 0;
  std::string title;
  std::vector<engine::Ref<engine::Label>> rows;
  std::vector<engine::Ref<engine::Button>> watch;
  engine::Ref<engine::Label> own;
  std::vector<std::string> names;  // whose row each is, as the portal sent them
};

// The portal's score tables window: for each table the top ten with their ranks, the player's row
// marked, and the player's own rank. A row the portal verified offers "Watch": its run's replay is
// fetched from the portal and played in a window of its own, as the player's own kept runs are.
class ScoreTablesWindow : public engine::Cloneable<ScoreTablesWindow, engine::Behaviour> {
 public:
  // Without `runs` (where no replays are played) no row offers "Watch".
  ScoreTablesWindow(PortalAccount& account, Portal& portal, KeptRuns* runs)
      : account_(&account), portal_(&portal), runs_(runs) {}

  std::vector<ScoreTableColumn> columns;
  engine::Ref<engine::Label> message;  // what came of the last "Watch"
  glm::vec4 rowColour{1};
  glm::vec4 ownColour{1};

  // Asks the portal for every table.
  void OnStart() override;
  // The row's replay, fetched and played; what came of it in `message`.
  void Watch(std::size_t column, std::size_t row);

  std::string_view kind() const override { return "ScoreTablesWindow"; }

 private:
  void Show(ScoreTableColumn& column, const std::optional<PortalTableTop>& top) const;
  void Say(const std::string& text) const;

  PortalAccount* account_;
  Portal* portal_;
  KeptRuns* runs_;
};

}  // namespace murk
