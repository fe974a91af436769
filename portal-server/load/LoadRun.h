#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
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
  std::pair<int, int> thinkMs = {50, 150};  // the pause before each request, drawn evenly
};

// Drives plan.players simulated players at once against the portal on 127.0.0.1:port. Each creates
// an account and signs in (all first, so the hashing does not mix into the rounds), then plays
// plan.rounds rounds: check the session, unlock a trophy, post a score, read a table's top, with
// a think time of 50 to 150 ms between requests. One dishonest score per player is meant to be refused.
LoadFigures RunLoad(const LoadPlan& plan);

class LoadPlayer;

// The players of a plan, their accounts made and signed in at construction, who then play as many
// batches of rounds as asked, each measured alone (the same players against a portal changed between
// batches, such as a balancer given more servers).
class LoadCrowd {
 public:
  // `tokens`, when given, are the players' sessions made beforehand (player N's at N): no account is
  // made and nobody signs in through the portal.
  explicit LoadCrowd(const LoadPlan& plan, const std::vector<std::string>& tokens = {});
  ~LoadCrowd();
  LoadFigures PlayRounds(int rounds, std::pair<int, int> thinkMs);

 private:
  LoadPlan plan_;
  std::vector<std::unique_ptr<LoadPlayer>> players_;
  int playedRounds_ = 0;
};

// `connections` kept-alive connections at once, each sending session checks (a database read)
// back to back for `seconds`, as one signed-in player: the requests per second and their latencies.
LoadFigures RunKeptAlive(int port, int connections, double seconds);

}  // namespace portal
