#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Label.h"
#include "platform/portal/PortalRecords.h"

namespace murk {

class PortalAccount;

// One score table as the window shows it: its id on the portal, its title, and its labels (set
// up with the window): ten rows, the player's own rank below them, and a message.
struct ScoreTableColumn {
  int table = 0;
  std::string title;
  std::vector<engine::Ref<engine::Label>> rows;
  engine::Ref<engine::Label> own;
};

// The portal's score tables window: for each table the top ten with their ranks, the player's row
// marked, and the player's own rank.
class ScoreTablesWindow : public engine::Cloneable<ScoreTablesWindow, engine::Behaviour> {
 public:
  explicit ScoreTablesWindow(PortalAccount& portal) : portal_(&portal) {}

  std::vector<ScoreTableColumn> columns;
  glm::vec4 rowColour{1};
  glm::vec4 ownColour{1};

  // Asks the portal for every table.
  void OnStart() override;

  std::string_view kind() const override { return "ScoreTablesWindow"; }

 private:
  void Show(ScoreTableColumn& column, const std::optional<PortalTableTop>& top) const;

  PortalAccount* portal_;
};

}  // namespace murk
