// murkhalls-portal: the game portal server. Options in docs/PORTAL.md.
#include <sys/resource.h>

#include <csignal>
#include <iostream>

#include "portal-server/core/PortalServer.h"
#include "portal-server/core/ServerOptions.h"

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
  // Each connection takes a descriptor: take as many as the system lets this process have.
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }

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
