#pragma once

#include "app/services/BuildServices.h"
#include "platform/browser/BrowserApplication.h"
#include "platform/browser/BrowserPrefs.h"
#include "platform/browser/BrowserWebClient.h"
#include "platform/portal/OfflinePortal.h"
#include "platform/vr/HeadlessVrDisplay.h"

namespace murk {

// The web build: the browser's application services, its local storage as the store and its fetch
// for downloads. The portal stays offline in this build.
class BrowserServices : public BuildServices {
 public:
  BrowserServices(MainThreadQueue& results, Notifications& notifications, const LogSink& log)
      : app_(log), prefs_(log), portal_(notifications, results), web_(results), host_{app_, prefs_, portal_, web_, vr_} {}

  Host& host() override { return host_; }
  OnlineWebClient& onlineWeb() override { return web_; }
  void UseOnlineWeb() override {}  // the browser's downloads are always the ones in use

 private:
  BrowserApplication app_;
  BrowserPrefs prefs_;
  OfflinePortal portal_;
  BrowserWebClient web_;
  HeadlessVrDisplay vr_;
  Host host_;
};

}  // namespace murk
