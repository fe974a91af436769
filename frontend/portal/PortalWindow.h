#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

namespace murk {

// The root of an open portal window: it shades what is behind it and closes on Escape (the input's
// "Pause": Escape, or the pad's Start) or its close control.
class PortalWindow : public engine::Cloneable<PortalWindow, engine::Behaviour> {
 public:
  static constexpr const char* kObjectName = "portalWindow";

  explicit PortalWindow(std::string windowKind) : Cloneable(engine::kEveryFrame), windowKind(std::move(windowKind)) {}

  std::string windowKind;  // "sign-in", "trophies" or "score-tables"
  engine::Ref<engine::SceneObject> stand;  // the panel it stands on in the world, which goes with it

  void EveryFrame() override;
  void Close();

  std::string_view kind() const override { return "PortalWindow"; }
  void Describe(engine::StateWriter& out) const override;
};

}  // namespace murk
