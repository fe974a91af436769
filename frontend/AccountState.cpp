/*
 * Rewrites the label each frame from the portal's name, where empty means not signed in.
 */
#include "frontend/AccountState.h"

#include "platform/Host.h"
#include "platform/Portal.h"

namespace murk {

void AccountState::EveryFrame() {
  if (!state) return;
  const std::string name = host_->portal.PortalSignedInName();
  state->text = name.empty() ? "Not signed in" : "Signed in as " + name;
}

}  // namespace murk
