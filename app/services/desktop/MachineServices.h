#pragma once

#include "app/PortalClients.h"
#include "app/services/desktop/LocalMachine.h"

namespace murk {

// The services of a build on this machine: its shared parts and the portal clients, of which
// `Choose` picks the one in use for that build.
class MachineServices : public BuildServices {
 public:
  MachineServices(const Options& options, const Needs& needs, const LogSink& log, bool headless)
      : machine_(options, needs, log),
        portals_(machine_.prefs, needs.notifications, needs.results, needs.scenes, log),
        host_(machine_.HostWith(portals_.portal())) {
    portals_.Choose(options.portal, headless, LocalMachine::PortalPlaces(options, needs));
  }

  Host& host() override { return host_; }
  std::string storeNotice() const override { return machine_.StoreNotice(); }
  PortalClients& portals() override { return portals_; }
  CurlWebClient& onlineWeb() override { return machine_.onlineWeb; }
  void UseOnlineWeb() override { machine_.web.UseOnline(true); }
  HeadsetDisplay* headset() override { return machine_.headset.get(); }

 private:
  LocalMachine machine_;
  PortalClients portals_;
  Host host_;
};

}  // namespace murk
