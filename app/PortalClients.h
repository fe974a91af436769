#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/EmbeddedPortal.h"
#include "frontend/portal/PortalWindows.h"
#include "platform/portal/http/HttpPortal.h"
#include "platform/portal/LocalPortal.h"
#include "platform/portal/OfflinePortal.h"
#include "platform/portal/PortalSwitch.h"

namespace engine {
class SceneDirector;
}

namespace murk {

class KeptRuns;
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
  // The game's own portal is not started here: see StartOwnPortal.
  void Choose(const std::optional<std::string>& option, bool headless, const Places& places);
  // The game's own portal, when it is the choice, starts aside from here (the window asks once its
  // first frame is up) and is put in use by the first FollowOwnPortal after it is up. A call to the
  // portal before that, or a change of client, starts it there and then and waits for it.
  void StartOwnPortal();
  // Once a frame, before the outside results are delivered; never waits.
  void FollowOwnPortal();

  Portal& portal() { return switch_; }
  // The scriptable portal, once in use.
  LocalPortal& UseLocal();
  void UseOffline();
  // A portal server at `base` (already checked as a portal address).
  void UseHttp(const std::string& base);
  LocalPortal* local() { return &switch_.current() == &local_ ? &local_ : nullptr; }
  HttpPortal* http() { return http_ && &switch_.current() == http_.get() ? http_.get() : nullptr; }
  // What finds the replay each score is sent with, for every HTTP client now and to come.
  void FindReplaysWith(HttpPortal::ReplayFinder finder);
  // Where the score tables window plays a row's replay, for every HTTP client now and to come.
  void WatchRowsWith(KeptRuns& runs);
  // Which client window is open in the active scene: "sign-in", "trophies", "score-tables" or "none".
  std::string OpenWindow() const;

 private:
  // Waits for the game's own portal, if it is still to come, and puts it (or, failing, the offline
  // one) in use.
  void FinishOwnPortal();
  void Connect(const std::string& base);

  Prefs& prefs_;
  Notifications& notifications_;
  MainThreadQueue& results_;
  engine::SceneDirector& scenes_;
  LogSink log_;
  OfflinePortal offline_;
  LocalPortal local_;
  PortalSwitch switch_;
  std::optional<std::filesystem::path> ownPortalDir_;  // the game's own portal, chosen but not in use yet
  std::future<EmbeddedPortal::Started> starting_;
  std::unique_ptr<EmbeddedPortal> own_;  // before the clients: they stop before it does
  std::vector<std::unique_ptr<HttpPortal>> retired_;
  std::unique_ptr<HttpPortal> http_;
  std::unique_ptr<PortalWindows> windows_;
  HttpPortal::ReplayFinder replayFinder_;
  KeptRuns* keptRuns_ = nullptr;
};

}  // namespace murk
