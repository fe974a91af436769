/*
 * Runs the sign-in form: both actions pass through Ready, which checks the fields and sets
 * waiting_, then send the request, and Answer clears waiting_ and shows the outcome. One request
 * at a time is let through.
 */
#include "platform/portal/SignInWindow.h"

#include "engine/core/StateWriter.h"
#include "platform/portal/PortalAccount.h"

namespace murk {
void SignInWindow::Say(const std::string& text, bool problem) {
  if (!message) return;
  message->text = text;
  message->color = problem ? problemColour : newsColour;
}

bool SignInWindow::Ready() {
  // A second press during a request is dropped without a message, so the progress text stays.
  if (waiting_) return false;
  // SignIn and CreateAccount use both fields unchecked after Ready, so this test must cover
  // missing fields as well as empty ones.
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
  // Cleared on failure too, or the player could not try again.
  waiting_ = false;
  if (result.problem.empty()) {
    Say("Signed in as " + result.name + ".", false);
    // A failed try keeps the typed password so that it can be corrected.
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

void SignInWindow::CreateAccount() {
  if (!Ready()) return;
  engine::Ref<SignInWindow> self(this);
  portal_->CreateAccount(name->text, password->text, [self](const PortalSignInResult& result) {
    if (self) self->Answer(result);
  });
}

void SignInWindow::Describe(engine::StateWriter& out) const {
  out.Field("message", message ? message->text : std::string());
  out.Field("waiting", waiting_);
}

}  // namespace murk
