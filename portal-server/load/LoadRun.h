#pragma once

#include <map>
#include <string>
#include <vector>

namespace portal {

// What a load run measured: per request kind, the latencies in milliseconds.
struct LoadFigures {
  std::map<std::string, std::vector<double>> latencies;
  int unexpected = 0;  // answers other than the one the request was meant to get
  std::string lastUnexpected;
  double seconds = 0;  // the timed rounds, set-up (accounts, sign-in) apart
  int roundRequests = 0;
};

struct LoadPlan {
  int port = 0;
  int players = 50;
  int rounds = 10;
  std::string namePrefix = "p";
  double timeLimitSeconds = 120;  // a player still going then stops
};

// Drives plan.players simulated players at once against the portal on 127.0.0.1:port. Each creates
// an account and signs in (all first, so the hashing does not mix into the rounds), then plays
// plan.rounds rounds: check the session, unlock a trophy, post a score, read a table's top, with
// a think time of 50 to 150 ms between requests. One dishonest score per player is meant to be refused.
LoadFigures RunLoad(const LoadPlan& plan);

// `connections` kept-alive connections at once, each sending session checks (a database read)
// back to back for `seconds`, as one signed-in player: the requests per second and their latencies.
LoadFigures RunKeptAlive(int port, int connections, double seconds);

}  // namespace portal
