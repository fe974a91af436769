#pragma once

#include "app/PortalClients.h"
#include "app/services/LocalMachine.h"

namespace murk {

// The headless build: this machine's services and the portal that console scripts steer, unless
// `--portal` names another.
class HeadlessServices : public BuildServices {
 public:
  HeadlessServices(const Options& options, const Needs& needs, const LogSink& log)
      : machine_(options, needs.results, log),
        portals_(*machine_.prefs, needs.notifications, needs.results, needs.scenes, log),
        host_(machine_.HostWith(portals_.portal())) {
    portals_.Choose(options.portal, true, LocalMachine::PortalPlaces(options, needs));
  }

  Host& host() override { return host_; }
  PortalClients& portals() override { return portals_; }

 private:
  LocalMachine machine_;
  PortalClients portals_;
  Host host_;
};

}  // namespace murk
