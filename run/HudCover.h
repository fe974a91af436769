#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/Part.h"
#include "engine/scene/SceneObject.h"

namespace murk {

// On a panel that ends the run: while it is shown, the run's indicators are not drawn, so the end of
// the run has the screen to itself. Only the indicators' own parts are switched off, never the
// objects: the run goes on giving them their state (the exit's eye keeps following the exit).
class HudCover : public engine::Cloneable<HudCover> {
 public:
  std::vector<engine::Ref<engine::SceneObject>> covered;

  void OnEnabled() override { Show(false); }
  void OnDisabled() override { Show(true); }
  std::string_view kind() const override { return "HudCover"; }

 private:
  void Show(bool shown);
};

}  // namespace murk
