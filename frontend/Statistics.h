#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Label.h"

namespace murk {

struct Host;

// The menu's statistics panel: the best scores, the lifetime counters and two trophies, built into
// one text once, when the panel first comes alive. It also gives the notice that confirms an erase.
class Statistics : public engine::Cloneable<Statistics, engine::Behaviour> {
 public:
  explicit Statistics(Host& host) : host_(&host) {}

  // Set up in the scene.
  engine::Ref<engine::Label> stats;

  std::string admiredTheView;
  std::string murkhallsResident;

  // Once, when the panel first comes alive: builds the text. Later changes to the store show at the
  // next load of the menu.
  void OnStart() override;
  // Bound to the erase control, after the erase.
  void CheckStats();

  std::string_view kind() const override { return "Statistics"; }
  void Describe(engine::StateWriter& out) const override;

 private:
  Host* host_;
};

}  // namespace murk
