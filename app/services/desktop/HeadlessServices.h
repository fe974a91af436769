#pragma once

#include "app/PortalClients.h"
#include "app/services/BuildServices.h"
#include "app/services/desktop/DesktopStore.h"
#include "platform/desktop/DesktopApplication.h"
#include "platform/http/OnlineWebClient.h"
#include "platform/vr/HeadlessVrDisplay.h"
#include "platform/web/ChosenWebClient.h"
#include "platform/web/OfflineWebClient.h"

namespace murk {

// The headless console build: this machine's application services and store, downloads offline
// until a script asks for the network (`news serve`), a headset that is only a switch, and the
// portal that console scripts steer, unless `--portal` names another.
class HeadlessServices : public BuildServices {
 public:
  HeadlessServices(const Options& options, const Needs& needs, const LogSink& log);

  Host& host() override { return host_; }
  std::string storeNotice() const override { return store_.notice(); }
  PortalClients& portals() override { return portals_; }
  OnlineWebClient& onlineWeb() override { return onlineWeb_; }
  void UseOnlineWeb() override { web_.UseOnline(true); }

 private:
  DesktopApplication app_;
  DesktopStore store_;
  OfflineWebClient offlineWeb_;
  OnlineWebClient onlineWeb_;
  ChosenWebClient web_;
  HeadlessVrDisplay vr_;
  PortalClients portals_;
  Host host_;
};

}  // namespace murk
