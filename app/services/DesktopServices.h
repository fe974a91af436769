#pragma once

#include "app/PortalClients.h"
#include "app/services/LocalMachine.h"

namespace murk {

// The windowed desktop build: this machine's services and the portal of `--portal`, else of
// settings/portal.txt, else the game's own, run in-process.
class DesktopServices : public BuildServices {
 public:
  DesktopServices(const Options& options, const Needs& needs, const LogSink& log)
      : machine_(options, needs.results, log),
        portals_(*machine_.prefs, needs.notifications, needs.results, needs.scenes, log),
        host_(machine_.HostWith(portals_.portal())) {
    portals_.Choose(options.portal, false, LocalMachine::PortalPlaces(options, needs));
  }

  Host& host() override { return host_; }
  PortalClients& portals() override { return portals_; }

 private:
  LocalMachine machine_;
  PortalClients portals_;
  Host host_;
};

}  // namespace murk
