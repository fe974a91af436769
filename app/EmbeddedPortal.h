#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace portal {
class PortalServer;
}

namespace murk {

// The game's own portal server, run in-process on loopback: its database (`portal.db`) and its log
// (`portal.log`) sit in the data folder, so a fresh machine has working accounts, trophies and
// score tables. It stops when this goes.
class EmbeddedPortal {
 public:
  // Nothing, with the reason in `error`, when the server cannot start.
  static std::unique_ptr<EmbeddedPortal> Start(const std::filesystem::path& dataDir, std::string& error);
  ~EmbeddedPortal();

  // "http://127.0.0.1:PORT".
  std::string address() const;

 private:
  explicit EmbeddedPortal(std::unique_ptr<portal::PortalServer> server);
  std::unique_ptr<portal::PortalServer> server_;
};

}  // namespace murk
