#pragma once

#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>

namespace murk {

// The game's own portal server, run in-process on loopback: its database (`portal.db`) and its log
// (`portal.log`) sit in the data folder, so a fresh machine has working accounts, trophies and
// score tables, and it serves the game's own news (portal-server/news). It stops when this goes.
class EmbeddedPortal {
 public:
  // Nothing, with the reason in `error`, when the server cannot start.
  static std::unique_ptr<EmbeddedPortal> Start(const std::filesystem::path& dataDir, std::string& error);

  struct Started {
    std::unique_ptr<EmbeddedPortal> portal;
    std::string error;  // why there is none
  };
  // Start's result, got on a thread of its own where the build has one to spare (the desktop), so
  // the caller goes on meanwhile; in the browser at once.
  static std::future<Started> StartAside(const std::filesystem::path& dataDir);

  // "http://127.0.0.1:PORT".
  const std::string& address() const { return address_; }

 private:
  // The running server, in the builds that can run one; it stops when it goes.
  struct Server;
  using StopServer = void (*)(Server*);
  EmbeddedPortal(std::unique_ptr<Server, StopServer> server, std::string address);

  std::unique_ptr<Server, StopServer> server_;
  std::string address_;
};

}  // namespace murk
