#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/Label.h"

namespace murk {

struct Host;

// The menu's account column says who is signed in, as the portal client knows it each frame
// (asking the portal nothing): "Signed in as NAME", or "Not signed in".
class AccountState : public engine::Cloneable<AccountState, engine::Behaviour> {
 public:
  explicit AccountState(Host& host) : Cloneable(engine::kEveryFrame), host_(&host) {}

  // Set up in the scene.
  engine::Ref<engine::Label> state;

  void EveryFrame() override;
  std::string_view kind() const override { return "AccountState"; }

 private:
  Host* host_;
};

}  // namespace murk
