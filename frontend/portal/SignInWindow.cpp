/*
 * Sends the typed name and password to the portal and shows what came of it. waiting_ is shared by
 * sign-in, account creation and sign-out, so only one request runs at a time. It is cleared only
 * in the answers' callbacks, so the portal calls must answer on failure too, or the controls stay
 * dead.
 */
#include "frontend/portal/SignInWindow.h"

#include "engine/core/StateWriter.h"
#include "engine/scene/SceneObject.h"
#include "platform/portal/NewAccountRules.h"
#include "platform/portal/PortalAccount.h"

namespace murk {
void SignInWindow::Say(const std::string& text, bool problem) {
  if (!message) return;
  message->text = text;
  message->color = problem ? problemColour : newsColour;
}

// More than a check: on success it sets waiting_, so a request must follow each true result.
bool SignInWindow::Ready() {
  if (waiting_) return false;
  if (!name || !password || name->text.empty() || password->text.empty()) {
    Say("Enter your name and password.", true);
    return false;
  }
  waiting_ = true;
  Say("Talking to the portal...", false);
  return true;
}

// The window may be closed before the portal answers; the answer then has nothing to show.
void SignInWindow::Answer(const PortalSignInResult& result) {
  waiting_ = false;
  // An empty problem means success. The password is then cleared, while after a failure it stays
  // for another try.
  if (result.problem.empty()) {
    Say("Signed in as " + result.name + ".", false);
    if (password) password->text.clear();
  } else {
    Say(result.problem, true);
  }
}

void SignInWindow::SignIn() {
  if (!Ready()) return;
  engine::Ref<SignInWindow> self(this);
  portal_->SignIn(name->text, password->text, [self](const PortalSignInResult& result) {
    if (self) self->Answer(result);
  });
}

// The portal's rules are checked here first, so a refusal names the rule broken.
void SignInWindow::CreateAccount() {
  // Tested before the rules, so that a second press does not replace the waiting message with a
  // rule's. Ready comes last because a return after it would leave waiting_ set.
  if (waiting_) return;
  if (const std::string problem = NewAccountProblem(name ? name->text : "", password ? password->text : "");
      !problem.empty()) {
    Say(problem, true);
    return;
  }
  if (!Ready()) return;
  engine::Ref<SignInWindow> self(this);
  portal_->CreateAccount(name->text, password->text, [self](const PortalSignInResult& result) {
    if (self) self->Answer(result);
  });
}

// Reads the name anew each frame, so sign-in and sign-out need not update this label or button
// themselves.
void SignInWindow::EveryFrame() {
  const std::string who = portal_->SignedInName();
  if (signedInAs) signedInAs->text = who.empty() ? "Not signed in" : "Signed in as " + who;
  if (signOutButton) signOutButton->SetActive(!who.empty());
}

// Forgotten on this device at once; the portal's answer only says whether its session ended too.
void SignInWindow::SignOut() {
  if (waiting_) return;
  waiting_ = true;
  Say("Signing out...", false);
  engine::Ref<SignInWindow> self(this);
  portal_->SignOut([self](bool ended) {
    if (!self) return;
    self->waiting_ = false;
    self->Say(ended ? "Signed out." : "Signed out on this device; the portal cannot be reached to end the session.",
              !ended);
  });
}

void SignInWindow::Describe(engine::StateWriter& out) const {
  out.Field("signedInAs", signedInAs ? signedInAs->text : std::string());
  out.Field("message", message ? message->text : std::string());
  out.Field("waiting", waiting_);
}

}  // namespace murk
