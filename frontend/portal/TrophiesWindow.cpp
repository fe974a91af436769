/*
 * Shows each trophy's state by joining the portal's answer with the flags kept on this device.
 * OnStart draws the local state first, then draws again when the portal answers.
 */
#include "frontend/portal/TrophiesWindow.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "platform/Prefs.h"
#include "platform/portal/PortalAccount.h"

namespace murk {

void TrophiesWindow::OnStart() {
  Show(std::nullopt);
  if (message) message->text = "Asking the portal...";
  engine::Ref<TrophiesWindow> self(this);
  portal_->Trophies([self](std::optional<std::vector<PortalTrophyState>> states) {
    if (!self) return;
    self->Show(states);
    // The session is looked at only when no states came. Show has then been given nullopt, so the
    // rows fall back to this device's flags.
    const bool ended = !states && self->portal_->sessionEnded();
    if (self->message)
      self->message->text = states  ? ""
                            : ended ? "Your sign-in has ended: sign in again to see the portal's trophies."
                                    : "The portal cannot be reached: only this device's trophies show.";
    if (self->signInAgain) self->signInAgain->SetActive(ended);
  });
}

void TrophiesWindow::Show(const std::optional<std::vector<PortalTrophyState>>& portal) {
  // Stops at the shorter list, so a trophy without a label is passed over.
  for (std::size_t at = 0; at < trophies_.size() && at < statuses.size(); ++at) {
    engine::Label* status = statuses[at].get();
    if (!status) continue;
    const PortalTrophyText& trophy = trophies_[at];
    const bool unlocked = portal && std::any_of(portal->begin(), portal->end(), [&](const PortalTrophyState& state) {
                            return state.id == trophy.id && state.unlocked;
                          });
    const bool earnedHere = IsSet(*prefs_, trophy.flag);
    // The portal's word comes first: a trophy both unlocked there and flagged here reads
    // "Unlocked".
    if (unlocked) {
      status->text = "Unlocked";
      status->color = unlockedColour;
    } else if (earnedHere) {
      status->text = "Earned here: sync to send";
      status->color = waitingColour;
    } else {
      // Without an answer the state is unknown, so the row stays blank instead of claiming
      // "Locked".
      status->text = portal ? "Locked" : "";
      status->color = lockedColour;
    }
  }
}

}  // namespace murk
