// portal-load: N simulated players against an in-process portal on loopback, on SQLite or on a
// throw-away PostgreSQL cluster; or against the portal as deployed for many players (HAProxy, three
// processes, a primary and its standby). Usage:
//   portal-load sqlite|postgresql PLAYERS[,PLAYERS...] [ROUNDS]
//   portal-load deployment PLAYERS [ROUNDS]
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>

#include <unistd.h>

#include "portal-server/cluster/ThrowawayCluster.h"
#include "portal-server/core/PortalServer.h"
#include "portal-server/load/Deployed.h"
#include "portal-server/load/LoadReport.h"
#include "portal-server/load/LoadRun.h"

namespace {

std::vector<int> PlayerCounts(const std::string& list, int most) {
  std::vector<int> counts;
  std::stringstream in(list);
  for (std::string item; std::getline(in, item, ',');) counts.push_back(std::clamp(std::atoi(item.c_str()), 1, most));
  return counts;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string storage = argc > 1 ? argv[1] : "";
  if (argc < 3 || (storage != "sqlite" && storage != "postgresql" && storage != "deployment")) {
    std::cerr << "usage: portal-load sqlite|postgresql PLAYERS[,PLAYERS...] [ROUNDS]\n"
                 "       portal-load deployment PLAYERS [ROUNDS]\n";
    return 2;
  }
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const int rounds = argc > 3 ? std::clamp(std::atoi(argv[3]), 1, 100) : 10;
  if (storage == "deployment") {
    const int players = PlayerCounts(argv[2], 10000).front();
    return portal::RunDeployedLoad(MURK_PORTAL_EXECUTABLE, MURK_SOURCE_DIR "/deploy/haproxy.cfg", players, rounds) ? 0 : 1;
  }
  std::unique_ptr<portal::ThrowawayCluster> cluster;
  const auto folder = std::filesystem::temp_directory_path() / ("murk-portal-load-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  // The players' scores come without replays: what is measured is the requests, not the verifier.
  portal::ServerSettings settings{.bind = "127.0.0.1", .port = 0, .logRequests = false, .acceptUnverified = true};
  if (storage == "postgresql") {
    cluster = std::make_unique<portal::ThrowawayCluster>();
    settings.database = cluster->Uri();
  } else {
    settings.database = "sqlite:" + (folder / "portal.db").string();
  }
  std::string error;
  auto server = portal::PortalServer::Start(settings, error);
  if (!server) {
    std::cerr << "portal-load: " << error << "\n";
    return 1;
  }
  int unexpected = 0;
  int run = 0;
  for (const int players : PlayerCounts(argv[2], 1000)) {
    const portal::LoadPlan plan{.port = server->Port(), .players = players, .rounds = rounds,
                                .namePrefix = "run" + std::to_string(run++) + "_"};
    const portal::LoadFigures figures = portal::RunLoad(plan);
    portal::ReportLoad(storage, players, figures);
    unexpected += figures.unexpected;
  }
  server->Stop();
  std::filesystem::remove_all(folder);
  return unexpected == 0 ? 0 : 1;
}
