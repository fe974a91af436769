// The menu's dealings with the portal: the user check and the account actions.
#include "engine/routine/Waits.h"
#include "engine/scene/SceneObject.h"
#include "frontend/Menu.h"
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

}  // namespace

engine::Routine Menu::CheckUser() {
  if (loadingPortal) loadingPortal->SetActive(true);
  co_await engine::GameSeconds(kUserCheckDelay);
  Host& host = *host_;
  host.portal.PortalCheckSession([&host, indicator = loadingPortal, icon = warning](PortalAnswer answer) {
    if (LogSessionAnswer(host, answer))
      host.portal.PortalNotify(kSignedInText);
    else
      host.portal.PortalNotify(kNotSignedInText, icon);
    Hide(indicator);
  });
}

// The client's window does the signing in; the game hears of it at its next check.
void Menu::SignIn() { host_->portal.PortalShowSignIn(); }

void Menu::ShowThrophies() {
  Host& host = *host_;
  host.portal.PortalCheckSession([&host, icon = warning](PortalAnswer answer) {
    if (LogSessionAnswer(host, answer))
      host.portal.PortalShowTrophies();
    else
      host.portal.PortalNotify(kTrophiesNeedSignInText, icon);
  });
}

// The tables open signed out too: they show everyone's scores.
void Menu::ShowLeaderboards() {
  Host& host = *host_;
  host.portal.PortalCheckSession([&host](PortalAnswer answer) {
    if (!LogSessionAnswer(host, answer)) host.portal.PortalNotify(kTablesNeedSignInText);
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
