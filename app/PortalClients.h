#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/portal/http/HttpPortal.h"
#include "platform/portal/LocalPortal.h"
#include "platform/portal/OfflinePortal.h"
#include "platform/portal/PortalSwitch.h"
#include "platform/portal/PortalWindows.h"

namespace engine {
class SceneDirector;
}

namespace murk {

class EmbeddedPortal;
class Prefs;

// The portal clients the game can use, and the one in use behind the Host: the scriptable one,
// the offline one, or the HTTP client of a portal server (one at an address, or the game's own,
// run in-process on loopback with its database in the data folder).
class PortalClients {
 public:
  using LogSink = std::function<void(std::string_view)>;
  struct Places {
    std::filesystem::path settingsFile;  // settings/portal.txt
    std::filesystem::path dataDir;       // where the game's own portal keeps its database
  };

  PortalClients(Prefs& prefs, Notifications& notifications, MainThreadQueue& results, engine::SceneDirector& scenes,
                LogSink log);
  ~PortalClients();
  PortalClients(const PortalClients&) = delete;
  PortalClients& operator=(const PortalClients&) = delete;

  // The start-up choice: `--portal` first (an address, or "offline"), else the settings file's
  // address, else the game's own portal; headless without `--portal`, the scriptable one.
  void Choose(const std::optional<std::string>& option, bool headless, const Places& places);

  Portal& portal() { return switch_; }
  // The scriptable portal, once in use.
  LocalPortal& UseLocal();
  void UseOffline();
  // A portal server at `base` (already checked as a portal address).
  void UseHttp(const std::string& base);
  LocalPortal* local() { return &switch_.current() == &local_ ? &local_ : nullptr; }
  HttpPortal* http() { return http_ && &switch_.current() == http_.get() ? http_.get() : nullptr; }
  // Which client window is open in the active scene: "sign-in", "trophies", "score-tables" or "none".
  std::string OpenWindow() const;

 private:
  void StartOwnPortal(const std::filesystem::path& dataDir);

  Prefs& prefs_;
  Notifications& notifications_;
  MainThreadQueue& results_;
  engine::SceneDirector& scenes_;
  LogSink log_;
  OfflinePortal offline_;
  LocalPortal local_;
  PortalSwitch switch_;
  std::unique_ptr<EmbeddedPortal> own_;  // before the clients: they stop before it does
  std::vector<std::unique_ptr<HttpPortal>> retired_;
  std::unique_ptr<HttpPortal> http_;
  std::unique_ptr<PortalWindows> windows_;
};

}  // namespace murk
