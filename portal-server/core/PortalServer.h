#pragma once

#include <memory>
#include <string>
#include <vector>

#include "portal-server/core/AttemptLimits.h"
#include "portal-server/core/Passwords.h"
#include "portal-server/core/Verifier.h"

namespace portal {

struct ServerSettings {
  std::string bind = "127.0.0.1";
  int port = 8470;  // 0 picks a free one
  std::string database = "sqlite:portal.db";
  std::string newsDir;
  std::string certFile;  // both or neither: HTTPS
  std::string keyFile;
  std::string logFile;  // empty: standard error
  int threads = 32;
  bool logRequests = true;  // one line per request: method, path, status, time
  HashStrength hashing = HashStrength::Interactive;
  AttemptLimits limits;
  // Peers whose X-Forwarded-For is believed (canonical addresses, see ClientAddress.h).
  std::vector<std::string> trustedProxies;
  // Scores come with their run's replay, played by the game's verifier (docs/PORTAL.md): how many
  // play at once in this process (0: verifier processes elsewhere on the same database), and whether
  // a score without a replay is taken, unverified.
  VerifierSettings verifier;
  int verifyWorkers = 1;
  bool acceptUnverified = false;
  // No HTTP: this process only verifies the scores queued in the database (murkhalls-portal --verify-only).
  bool verifyOnly = false;
};

// The portal served over HTTP (or HTTPS) on its own threads.
class PortalServer {
 public:
  // Returns once the server listens; nullptr and a one-line `error` when it cannot.
  static std::unique_ptr<PortalServer> Start(const ServerSettings& settings, std::string& error);

  virtual ~PortalServer() = default;
  virtual int Port() const = 0;
  // Takes no new connection, finishes the requests in flight, closes the database. Idempotent.
  virtual void Stop() = 0;
};

}  // namespace portal
