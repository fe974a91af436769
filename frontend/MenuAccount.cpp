// The menu's dealings with the portal: the user check and the account actions.
#include "engine/routine/Waits.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/BlockingPanels.h"
#include "frontend/Menu.h"
#include "platform/Application.h"
#include "platform/Host.h"
#include "platform/Portal.h"
#include "progress/AccountSync.h"

namespace murk {
namespace {

constexpr double kUserCheckDelay = 2;

// The answer may come after the menu is gone; the indicator then has nothing to hide.
void Hide(const engine::Ref<engine::SceneObject>& indicator) {
  if (indicator) indicator->SetActive(false);
}

// A window asked for by a menu that has gone since (a run started before the answer) would open
// over another scene's controls, where a headset player cannot close it: it is not opened.
bool AskerGone(Host& host, const engine::Ref<Menu>& asker, const char* window) {
  if (asker) return false;
  host.app.Log(std::string("portal: the menu that asked for the ") + window + " has gone; it is not opened");
  return true;
}

}  // namespace

engine::Routine Menu::CheckUser() {
  if (loadingPortal) loadingPortal->SetActive(true);
  co_await engine::GameSeconds(kUserCheckDelay);
  Host& host = *host_;
  host.portal.PortalCheckSession([&host, self = engine::Ref<Menu>(this), indicator = loadingPortal](PortalAnswer answer) {
    const bool signedIn = LogSessionAnswer(host, answer);
    if (signedIn) host.portal.PortalNotify(kSignedInText);
    // The menu gone (a run started meanwhile), the notice would cover another scene's controls.
    if (self) self->HearUserCheck(signedIn);
    Hide(indicator);
  });
}

void Menu::HearUserCheck(bool signedIn) {
  if (visit && signedIn) visit->toldNotSignedIn = false;
  notSignedInHeld_ = !signedIn && !(visit && visit->toldNotSignedIn);
  TellNotSignedInWhenUncovered();
}

void Menu::TellNotSignedInWhenUncovered() {
  if (!notSignedInHeld_ || engine::AnyBlockingPanelShown(scene())) return;
  notSignedInHeld_ = false;
  if (visit) visit->toldNotSignedIn = true;
  host_->portal.PortalNotify(kNotSignedInText, warning);
}

// The client's window does the signing in; the game hears of it at its next check.
void Menu::SignIn() { host_->portal.PortalShowSignIn(); }

void Menu::ShowThrophies() {
  Host& host = *host_;
  host.portal.PortalCheckSession([&host, asker = engine::Ref<Menu>(this), icon = warning](PortalAnswer answer) {
    const bool signedIn = LogSessionAnswer(host, answer);
    if (AskerGone(host, asker, "trophies window")) return;
    if (signedIn)
      host.portal.PortalShowTrophies();
    else
      host.portal.PortalNotify(kTrophiesNeedSignInText, icon);
  });
}

// The tables open signed out too: they show everyone's scores.
void Menu::ShowLeaderboards() {
  Host& host = *host_;
  host.portal.PortalCheckSession([&host, asker = engine::Ref<Menu>(this)](PortalAnswer answer) {
    const bool signedIn = LogSessionAnswer(host, answer);
    if (AskerGone(host, asker, "score tables window")) return;
    if (!signedIn) host.portal.PortalNotify(kTablesNeedSignInText);
    host.portal.PortalShowLeaderboards();
  });
}

void Menu::Sync() {
  if (loadingPortal) loadingPortal->SetActive(true);
  Host& host = *host_;
  host.portal.PortalCheckSession([&host, indicator = loadingPortal, icon = warning](PortalAnswer answer) {
    if (LogSessionAnswer(host, answer)) {
      host.portal.PortalNotify(kSyncStartedText);
      SendEarned(host, icon);
    } else {
      host.portal.PortalNotify(kCannotSyncText, icon);
    }
    // As soon as the requests are sent, not when they are answered.
    Hide(indicator);
  });
}

}  // namespace murk
