// portal-load: N simulated players against an in-process portal on loopback, on SQLite or on a
// throw-away PostgreSQL cluster. Usage: portal-load sqlite|postgresql PLAYERS[,PLAYERS...] [ROUNDS]
// After each player count's rounds, as many kept-alive connections send session checks back to back.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>

#include <unistd.h>

#include "portal-server/cluster/ThrowawayCluster.h"
#include "portal-server/core/PortalServer.h"
#include "portal-server/load/LoadRun.h"

namespace {

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

void Report(const std::string& storage, int players, const portal::LoadFigures& figures) {
  std::printf("\n%s, %d players: %d round requests in %.1f s = %.0f requests/s, %d unexpected answers\n",
              storage.c_str(), players, figures.roundRequests, figures.seconds,
              figures.roundRequests / figures.seconds, figures.unexpected);
  if (!figures.lastUnexpected.empty()) std::printf("  one unexpected answer: %s\n", figures.lastUnexpected.c_str());
  std::printf("  %-15s %7s %9s %9s\n", "request", "count", "p50 ms", "p99 ms");
  for (const auto& [kind, times] : figures.latencies)
    std::printf("  %-15s %7zu %9.2f %9.2f\n", kind.c_str(), times.size(), Percentile(times, 0.5), Percentile(times, 0.99));
}

std::vector<int> PlayerCounts(const std::string& list) {
  std::vector<int> counts;
  std::stringstream in(list);
  for (std::string item; std::getline(in, item, ',');) counts.push_back(std::clamp(std::atoi(item.c_str()), 1, 1000));
  return counts;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || (std::string(argv[1]) != "sqlite" && std::string(argv[1]) != "postgresql")) {
    std::cerr << "usage: portal-load sqlite|postgresql PLAYERS[,PLAYERS...] [ROUNDS]\n";
    return 2;
  }
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const std::string storage = argv[1];
  const int rounds = argc > 3 ? std::clamp(std::atoi(argv[3]), 1, 100) : 10;
  std::unique_ptr<portal::ThrowawayCluster> cluster;
  const auto folder = std::filesystem::temp_directory_path() / ("murk-portal-load-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  portal::ServerSettings settings{.bind = "127.0.0.1", .port = 0, .logRequests = false};
  // Every simulated player comes from loopback: the limits per address would take them for one client.
  settings.limits.creationsPerAddress = 1'000'000;
  settings.http.connectionsPerAddress = settings.http.connections;
  settings.http.hashingQueue = 1'000'000;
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
  for (const int players : PlayerCounts(argv[2])) {
    const portal::LoadPlan plan{.port = server->Port(), .players = players, .rounds = rounds,
                                .namePrefix = "run" + std::to_string(run++) + "_"};
    const portal::LoadFigures figures = portal::RunLoad(plan);
    Report(storage, players, figures);
    unexpected += figures.unexpected;
    const portal::LoadFigures keptAlive = portal::RunKeptAlive(server->Port(), players, 5);
    Report(storage + " kept-alive", players, keptAlive);
    unexpected += keptAlive.unexpected;
  }
  server->Stop();
  std::filesystem::remove_all(folder);
  return unexpected == 0 ? 0 : 1;
}
