#pragma once

#include "app/services/BuildServices.h"
#include "platform/browser/BrowserApplication.h"
#include "platform/browser/BrowserPrefs.h"
#include "platform/portal/OfflinePortal.h"
#include "platform/vr/HeadlessVrDisplay.h"
#include "platform/web/OfflineWebClient.h"

namespace murk {

// The web build: the browser's application services and its local storage as the store. The portal
// and downloads stay offline in this build (the desktop reaches them over its own HTTP client).
class BrowserServices : public BuildServices {
 public:
  BrowserServices(MainThreadQueue& results, Notifications& notifications, const LogSink& log)
      : app_(log), prefs_(log), portal_(notifications, results), web_(results), host_{app_, prefs_, portal_, web_, vr_} {}

  Host& host() override { return host_; }

 private:
  BrowserApplication app_;
  BrowserPrefs prefs_;
  OfflinePortal portal_;
  OfflineWebClient web_;
  HeadlessVrDisplay vr_;
  Host host_;
};

}  // namespace murk
