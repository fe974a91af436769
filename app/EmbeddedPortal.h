#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace murk {

// The game's own portal server, run in-process on loopback: its database (`portal.db`) and its log
// (`portal.log`) sit in the data folder, so a fresh machine has working accounts, trophies and
// score tables. It stops when this goes. On the desktop the server lives in the network module,
// reached only through this interface.
class EmbeddedPortal {
 public:
  // Nothing, with the reason in `error`, when the server cannot start.
  static std::unique_ptr<EmbeddedPortal> Start(const std::filesystem::path& dataDir, std::string& error);
  virtual ~EmbeddedPortal() = default;

  // "http://127.0.0.1:PORT".
  virtual std::string address() const = 0;
};

}  // namespace murk
