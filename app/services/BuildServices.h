#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Host.h"

namespace engine {
class SceneDirector;
}

namespace murk {

class HeadsetDisplay;
class MainThreadQueue;
class Notifications;
class OnlineWebClient;
class PortalClients;
struct Options;

// What stands behind the game's Host in one build. Each build has a file of its own that owns its
// choice of the platform/ implementations and hands them out only as the Host and the platform/
// types below (the window: desktop/WindowServices; the console: desktop/HeadlessServices; the web:
// browser/BrowserServices); MakeBuildServices is the one place that picks a build's services.
class BuildServices {
 public:
  using LogSink = std::function<void(std::string_view)>;
  // What the services are handed: results from outside go through `results`, notifications are
  // queued on `notifications`, the portal's windows open in the scenes of `scenes`, and the game's
  // settings files are under `assetRoot`.
  struct Needs {
    MainThreadQueue& results;
    Notifications& notifications;
    engine::SceneDirector& scenes;
    std::filesystem::path assetRoot;
  };

  virtual ~BuildServices() = default;
  virtual Host& host() = 0;
  // What the player must be told about the store at start-up (nothing will be kept: another copy runs,
  // the store cannot be written); empty when all is well.
  virtual std::string storeNotice() const { return {}; }
  // The portal clients behind the Host's portal, and the one in use.
  virtual PortalClients& portals() = 0;
  // This machine's network downloads, and the switch that puts them behind the Host's downloads:
  // the desktop build starts on them, the headless one offline until a script asks.
  virtual OnlineWebClient& onlineWeb() = 0;
  virtual void UseOnlineWeb() = 0;
  // The window's headset display behind the Host's VR display; none headless.
  virtual HeadsetDisplay* headset() { return nullptr; }
};

// The services of the build the options ask for; log lines are written to `log`.
std::unique_ptr<BuildServices> MakeBuildServices(const Options& options, const BuildServices::Needs& needs,
                                                 BuildServices::LogSink log);

}  // namespace murk
