#pragma once

#include "app/services/LocalMachine.h"
#include "platform/portal/OfflinePortal.h"

namespace murk {

// The windowed desktop build: this machine's services and no portal to reach.
class DesktopServices : public BuildServices {
 public:
  DesktopServices(const Options& options, MainThreadQueue& results, Notifications& notifications, const LogSink& log)
      : machine_(options, results, log), portal_(notifications, results), host_(machine_.HostWith(portal_)) {}

  Host& host() override { return host_; }
  CurlWebClient& onlineWeb() override { return machine_.onlineWeb; }
  void UseOnlineWeb() override { machine_.web.UseOnline(true); }

 private:
  LocalMachine machine_;
  OfflinePortal portal_;
  Host host_;
};

}  // namespace murk
