#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "platform/portal/PortalRecords.h"

namespace murk {

class PortalAccount;

// The portal's sign-in window: who is signed in on this device, with a control to sign out while
// someone is; a name, a masked password, and controls to sign in or to create the account (which
// then signs in). What goes wrong is said in the window; a sign-in is remembered by the client, and
// the game hears of it at its next session check.
class SignInWindow : public engine::Cloneable<SignInWindow, engine::Behaviour> {
 public:
  explicit SignInWindow(PortalAccount& portal) : Cloneable(engine::kEveryFrame), portal_(&portal) {}

  // Set up with the window.
  engine::Ref<engine::Label> signedInAs;
  engine::Ref<engine::SceneObject> signOutButton;
  engine::Ref<engine::TextField> name;
  engine::Ref<engine::TextField> password;
  engine::Ref<engine::Label> message;
  glm::vec4 newsColour{1};
  glm::vec4 problemColour{1, 0, 0, 1};

  void SignIn();
  void CreateAccount();
  void SignOut();
  // Who is signed in, as the client knows it now.
  void EveryFrame() override;

  std::string_view kind() const override { return "SignInWindow"; }
  void Describe(engine::StateWriter& out) const override;

 private:
  // The fields as typed, or false with the reason shown.
  bool Ready();
  void Say(const std::string& text, bool problem);
  void Answer(const PortalSignInResult& result);

  PortalAccount* portal_;
  bool waiting_ = false;
};

}  // namespace murk
