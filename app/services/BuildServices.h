#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/Host.h"

namespace murk {

class CurlWebClient;
class LocalPortal;
class MainThreadQueue;
class Notifications;
struct Options;

// What stands behind the game's Host in one build. Each build has a file of its own that owns its
// implementations of the platform interfaces and hands out one Host (desktop: DesktopServices;
// headless: HeadlessServices); MakeBuildServices is the one place that picks a build's services.
class BuildServices {
 public:
  using LogSink = std::function<void(std::string_view)>;

  virtual ~BuildServices() = default;
  virtual Host& host() = 0;
  // The portal that console scripts steer, in a build that has one; else null.
  virtual LocalPortal* scriptablePortal() { return nullptr; }
  // This machine's network downloads, and the switch that puts them behind the Host's downloads:
  // the desktop build starts on them, the headless one offline until a script asks.
  virtual CurlWebClient& onlineWeb() = 0;
  virtual void UseOnlineWeb() = 0;
};

// The services of the build the options ask for. Results from outside are handed over through
// `results`, notifications queued on `notifications`, log lines written to `log`.
std::unique_ptr<BuildServices> MakeBuildServices(const Options& options, MainThreadQueue& results,
                                                 Notifications& notifications, BuildServices::LogSink log);

}  // namespace murk
