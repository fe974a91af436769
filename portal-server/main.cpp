// murkhalls-portal: the game portal server. Options in docs/PORTAL.md.
#include <algorithm>
#include <csignal>
#include <iostream>

#include "portal-server/core/Log.h"
#include "portal-server/core/OpenStorage.h"
#include "portal-server/core/PortalServer.h"
#include "portal-server/core/ServerOptions.h"
#include "portal-server/core/VerificationWorkers.h"

namespace {

// --verify-only: the scores queued in the database verified here until a stop signal; a verification
// under way is finished first.
int VerifyUntilStopped(const portal::ServerSettings& settings, sigset_t& stopSignals) {
  portal::Log log;
  if (!log.Open(settings.logFile)) {
    std::cerr << "portal: cannot open log file " << settings.logFile << "\n";
    return 2;
  }
  try {
    const int verifiers = std::max(1, settings.verifyWorkers);
    const auto storage = portal::OpenStorage(settings.database, static_cast<std::size_t>(verifiers) + 1);
    portal::VerificationWorkers workers(*storage, settings.verifier, verifiers, [&](const std::string& line) { log.Line(line); });
    log.Line("portal: verifying the queued scores with " + std::to_string(verifiers) + " verifiers (" +
             settings.verifier.executable + ")");
    int received = 0;
    sigwait(&stopSignals, &received);
  } catch (const portal::StorageUnavailable& failure) {
    std::cerr << "portal: " << failure.what() << "\n";
    return 2;
  }
  log.Line("portal: stopped");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto settings = portal::ParseServerOptions(argc, argv, error);
  if (!settings) {
    std::cerr << "portal: " << error << "\n";
    return 2;
  }
  // The signals are taken by a waiting thread (this one), never by a handler in the middle of a request.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);
  if (settings->verifyOnly) return VerifyUntilStopped(*settings, stopSignals);

  const auto server = portal::PortalServer::Start(*settings, error);
  if (!server) {
    std::cerr << "portal: " << error << "\n";
    return 2;
  }
  int received = 0;
  sigwait(&stopSignals, &received);
  server->Stop();
  return 0;
}
