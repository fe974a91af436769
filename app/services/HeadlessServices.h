#pragma once

#include "app/services/LocalMachine.h"
#include "platform/portal/LocalPortal.h"

namespace murk {

// The headless build: this machine's services and the portal that console scripts steer.
class HeadlessServices : public BuildServices {
 public:
  HeadlessServices(const Options& options, MainThreadQueue& results, Notifications& notifications, const LogSink& log)
      : machine_(options, results, log), portal_(notifications, results, log), host_(machine_.HostWith(portal_)) {}

  Host& host() override { return host_; }
  CurlWebClient& onlineWeb() override { return machine_.onlineWeb; }
  void UseOnlineWeb() override { machine_.web.UseOnline(true); }
  LocalPortal* scriptablePortal() override { return &portal_; }

 private:
  LocalMachine machine_;
  LocalPortal portal_;
  Host host_;
};

}  // namespace murk
