#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Label.h"
#include "platform/portal/PortalRecords.h"

namespace murk {

class PortalAccount;
class Prefs;

// A trophy as the window shows it: the portal's id, the store's flag of the game (1 = earned on
// this device), its name and what earns it.
struct PortalTrophyText {
  int id = 0;
  std::string flag;
  std::string name;
  std::string earnedBy;
};

// The portal's trophy window: each trophy with its name, what earns it, and whether the portal has
// it unlocked, or it is earned on this device and waits for a sync, or neither. When the portal
// says the sign-in has ended, the window says so and shows its control to sign in again.
class TrophiesWindow : public engine::Cloneable<TrophiesWindow, engine::Behaviour> {
 public:
  TrophiesWindow(PortalAccount& portal, Prefs& prefs, std::vector<PortalTrophyText> trophies)
      : portal_(&portal), prefs_(&prefs), trophies_(std::move(trophies)) {}

  // Set up with the window: one status label a trophy, in the same order, and the window's message.
  std::vector<engine::Ref<engine::Label>> statuses;
  engine::Ref<engine::Label> message;
  engine::Ref<engine::SceneObject> signInAgain;  // hidden until the sign-in has ended
  glm::vec4 unlockedColour{1};
  glm::vec4 waitingColour{1};
  glm::vec4 lockedColour{1};

  // Asks the portal, showing what this device knows meanwhile.
  void OnStart() override;

  std::string_view kind() const override { return "TrophiesWindow"; }

 private:
  void Show(const std::optional<std::vector<PortalTrophyState>>& portal);

  PortalAccount* portal_;
  Prefs* prefs_;
  std::vector<PortalTrophyText> trophies_;
};

}  // namespace murk
