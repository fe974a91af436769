#pragma once

#include "app/Options.h"
#include "app/PortalClients.h"
#include "app/services/BuildServices.h"
#include "platform/browser/BrowserApplication.h"
#include "platform/browser/BrowserPrefs.h"
#include "platform/http/OnlineWebClient.h"
#include "platform/vr/HeadsetDisplay.h"

namespace murk {

// The web build: the browser's application services, its local storage as the store, and downloads
// and the portal over the browser's own fetch (the HTTP client's web peer). With no portal address
// given (`--portal` or settings/portal.txt), the page plays offline: it cannot run a portal itself.
class BrowserServices : public BuildServices {
 public:
  BrowserServices(const Options& options, const Needs& needs, const LogSink& log)
      : app_(log),
        prefs_(log, needs.notifications),
        web_(needs.results, WebLimits{}),
        portals_(prefs_, needs.notifications, needs.results, needs.scenes, log),
        vr_(ReadHeadsetProfile(needs.assetRoot / "settings" / "headset.txt", log)),
        host_{app_, prefs_, portals_.portal(), web_, vr_} {
    portals_.Choose(options.portal, false, {.settingsFile = needs.assetRoot / "settings" / "portal.txt", .dataDir = "/data"});
  }

  Host& host() override { return host_; }
  std::string storeNotice() const override { return prefs_.notice(); }
  PortalClients& portals() override { return portals_; }
  OnlineWebClient& onlineWeb() override { return web_; }
  void UseOnlineWeb() override {}  // the browser's downloads are the only ones there are
  HeadsetDisplay* headset() override { return &vr_; }

 private:
  BrowserApplication app_;
  BrowserPrefs prefs_;
  OnlineWebClient web_;
  PortalClients portals_;
  HeadsetDisplay vr_;
  Host host_;
};

}  // namespace murk
