#pragma once

#include "app/PortalClients.h"
#include "app/services/BuildServices.h"
#include "app/services/desktop/DesktopStore.h"
#include "platform/desktop/DesktopApplication.h"
#include "platform/http/OnlineWebClient.h"
#include "platform/vr/HeadsetDisplay.h"

namespace murk {

// The windowed desktop build: this machine's application services and store, downloads on the
// network from the start, the window's headset drawn for the profile of settings/headset.txt, and
// the portal of `--portal`, else of settings/portal.txt, else the game's own, run in-process.
class WindowServices : public BuildServices {
 public:
  WindowServices(const Options& options, const Needs& needs, const LogSink& log);

  Host& host() override { return host_; }
  std::string storeNotice() const override { return store_.notice(); }
  PortalClients& portals() override { return portals_; }
  OnlineWebClient& onlineWeb() override { return web_; }
  void UseOnlineWeb() override {}  // the window's downloads are on the network already
  HeadsetDisplay* headset() override { return &headset_; }

 private:
  DesktopApplication app_;
  DesktopStore store_;
  OnlineWebClient web_;
  HeadsetDisplay headset_;
  PortalClients portals_;
  Host host_;
};

}  // namespace murk
