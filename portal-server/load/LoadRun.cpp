/*
 * Drives a portal on loopback with one thread per simulated player or connection and gathers the
 * latencies. A crowd first signs its players in, or gives them ready tokens, then releases them
 * together through a gate for each batch of rounds. While they run, each thread writes only to its
 * own player or slot, so the figures need no lock; they are merged after the threads have been
 * joined. A separate run sends nothing but session checks over kept-alive connections for a set
 * time.
 */
#include "portal-server/load/LoadRun.h"

#include <httplib.h>

#include <condition_variable>
#include <chrono>
#include <mutex>
#include <random>
#include <thread>

#include <nlohmann/json.hpp>

namespace portal {

namespace {

using Clock = std::chrono::steady_clock;

// PlayRound picks from these by round modulo 10, so the list must keep at least ten entries; from
// the eleventh round on a player unlocks the same trophies again.
constexpr int kTrophyIds[] = {107620, 107621, 107622, 107623, 107624, 107625, 107626, 107635, 107636, 107637};

// Lets everyone through once all have arrived; waiters sleep (a spinning wait would take the
// cores the server under test needs).
class Gate {
 public:
  explicit Gate(int count) : waiting_(count) {}
  // The last to arrive brings the count to 0 and wakes the others. The count changes only under
  // the mutex and never rises again, so a gate serves for one start only, and more arrivals than
  // the count would break it.
  void ArriveAndWait() {
    std::unique_lock lock(mutex_);
    if (--waiting_ == 0) opened_.notify_all();
    opened_.wait(lock, [&] { return waiting_ == 0; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  int waiting_;
};

}  // namespace

// One simulated player with a connection of its own.
class LoadPlayer {
 public:
  // The player's number seeds its random generator, so a player draws the same sequence of pauses
  // and scores in every run of the same plan.
  LoadPlayer(const LoadPlan& plan, int number)
      : client_("127.0.0.1", plan.port),
        name_(plan.namePrefix + std::to_string(number)),
        random_(number),
        think_(plan.thinkMs.first, plan.thinkMs.second) {
    client_.set_connection_timeout(10);
    client_.set_read_timeout(30);
  }

  void SetUp() {
    const std::string credentials = nlohmann::json{{"name", name_}, {"password", "load test password"}}.dump();
    // Every player's hashes queue at once: the set-up may wait far longer than a round's request.
    client_.set_read_timeout(300);
    // These two go through Timed like the round's requests, so they show in the first batch's
    // latencies, but PlayRounds leaves them out of its request count.
    PostUntilServed("create account", "/v1/accounts", credentials, 201);
    const auto reply = PostUntilServed("sign in", "/v1/sessions", credentials, 200);
    client_.set_read_timeout(30);
    // Without the expected answer the token stays empty; Timed has already counted the failure,
    // and the player goes on to its rounds all the same.
    if (reply) token_ = nlohmann::json::parse(*reply, nullptr, false).value("token", "");
    Adopt(token_);
  }

  // Signed in already: the session made for it in the database.
  void Adopt(const std::string& token) {
    token_ = token;
    headers_ = {{"Authorization", "Bearer " + token_}};
  }

  // The round number runs on across batches, so the refused score is sent in a player's very first
  // round only. Even rounds post to and read table 0, odd ones 583379. The pauses lie outside the
  // timed requests and do not enter the latencies.
  void PlayRound(int round) {
    Think();
    Get("session check", "/v1/session", 200);
    Think();
    Post("unlock trophy", "/v1/trophies", nlohmann::json{{"id", kTrophyIds[round % 10]}}.dump(), 200);
    Think();
    // The highest value drawn, 600000, is one below the score that the first round expects to be
    // refused.
    const int value = std::uniform_int_distribution<int>(0, 600000)(random_);
    const int table = round % 2 == 0 ? 0 : 583379;
    Post("add score", "/v1/scores",
         nlohmann::json{{"table", table}, {"value", value}, {"text", std::to_string(value)}, {"extra_data", ""}}.dump(), 200);
    Think();
    Get("table top", table == 0 ? "/v1/scores/0?limit=10" : "/v1/scores/583379?limit=10", 200);
    if (round == 0) Post("refused score", "/v1/scores", R"({"table":0,"value":600001,"text":"600001"})", 422);
  }

  void ThinkFor(std::pair<int, int> thinkMs) { think_ = std::uniform_int_distribution<int>(thinkMs.first, thinkMs.second); }

  // The figures so far are dropped: the next rounds are measured alone.
  void Forget() {
    latencies_.clear();
    unexpected_ = 0;
    lastUnexpected_.clear();
  }

  // Adds to what the figures already hold, so calling it for each player in turn merges them; the
  // last player with an unexpected answer supplies the sample text.
  void Collect(LoadFigures& figures) const {
    for (const auto& [kind, times] : latencies_) {
      auto& all = figures.latencies[kind];
      all.insert(all.end(), times.begin(), times.end());
    }
    figures.unexpected += unexpected_;
    if (!lastUnexpected_.empty()) figures.lastUnexpected = lastUnexpected_;
  }

 private:
  void Think() { std::this_thread::sleep_for(std::chrono::milliseconds(think_(random_))); }

  // Records the time whatever the outcome, so failed requests and timeouts count in the
  // percentiles too. The body comes back only with the expected status; a missing answer is noted
  // by the client's error instead of a status.
  template <typename Send>
  std::optional<std::string> Timed(const std::string& kind, int expected, Send send) {
    const auto started = Clock::now();
    const auto result = send();
    latencies_[kind].push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    if (!result || result->status != expected) {
      ++unexpected_;
      lastUnexpected_ = kind + ": " + (result ? std::to_string(result->status) + " " + result->body : httplib::to_string(result.error()));
      return std::nullopt;
    }
    return result->body;
  }

  std::optional<std::string> Post(const std::string& kind, const char* path, const std::string& body, int expected) {
    return Timed(kind, expected, [&] { return client_.Post(path, headers_, body, "application/json"); });
  }

  // A balancer in front answers 503 to a request that waited too long in its queue: asked again, as
  // the game's client asks again later.
  std::optional<std::string> PostUntilServed(const std::string& kind, const char* path, const std::string& body,
                                             int expected) {
    // The retries run inside the timed call, so the latency covers them and their pauses: up to 20
    // repeats, with 10 seconds of sleep in all. Only a 503 is repeated, not a request that got no
    // answer.
    return Timed(kind, expected, [&] {
      auto result = client_.Post(path, headers_, body, "application/json");
      for (int tries = 0; result && result->status == 503 && tries < 20; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        result = client_.Post(path, headers_, body, "application/json");
      }
      return result;
    });
  }

  std::optional<std::string> Get(const std::string& kind, const char* path, int expected) {
    return Timed(kind, expected, [&] { return client_.Get(path, headers_); });
  }

  httplib::Client client_;
  std::string name_;
  std::string token_;
  httplib::Headers headers_;
  std::mt19937 random_;
  std::uniform_int_distribution<int> think_;
  std::map<std::string, std::vector<double>> latencies_;
  int unexpected_ = 0;
  std::string lastUnexpected_;
};

namespace {

std::string SignedInToken(int port) {
  httplib::Client client("127.0.0.1", port);
  const std::string credentials = R"({"name":"keptalive","password":"load test password"})";
  // The answer is ignored: whether the account is new or was there before, the sign-in below
  // decides.
  client.Post("/v1/accounts", credentials, "application/json");
  const auto reply = client.Post("/v1/sessions", credentials, "application/json");
  return reply ? nlohmann::json::parse(reply->body, nullptr, false).value("token", "") : "";
}

}  // namespace

LoadFigures RunKeptAlive(int port, int connections, double seconds) {
  const httplib::Headers headers = {{"Authorization", "Bearer " + SignedInToken(port)}};
  // Sized before the threads start and not resized after, since each thread holds a pointer to its
  // element.
  std::vector<LoadFigures> each(static_cast<std::size_t>(connections));
  // One more than the connections: the calling thread arrives too, so its clock starts when all
  // are ready.
  Gate start(connections + 1);
  std::vector<std::jthread> threads;
  for (LoadFigures& mine : each)
    threads.emplace_back([&, figures = &mine] {
      httplib::Client client("127.0.0.1", port);
      client.set_keep_alive(true);
      client.set_read_timeout(30);
      start.ArriveAndWait();
      const auto until = Clock::now() + std::chrono::duration<double>(seconds);
      // Naming the entry here creates it even when no request fits in the time, which the merge's
      // at() relies on. The time is checked between requests, so the last one may end after it.
      for (auto& times = figures->latencies["kept-alive check"]; Clock::now() < until;) {
        const auto sent = Clock::now();
        const auto result = client.Get("/v1/session", headers);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        if (!result || result->status != 200) {
          ++figures->unexpected;
          figures->lastUnexpected = result ? std::to_string(result->status) : httplib::to_string(result.error());
        }
      }
    });
  start.ArriveAndWait();
  const auto started = Clock::now();
  // Destroying the jthreads joins them; the time must be taken and the slots read only after this.
  threads.clear();
  LoadFigures all;
  all.seconds = std::chrono::duration<double>(Clock::now() - started).count();
  for (const LoadFigures& figures : each) {
    auto& times = all.latencies["kept-alive check"];
    times.insert(times.end(), figures.latencies.at("kept-alive check").begin(), figures.latencies.at("kept-alive check").end());
    all.unexpected += figures.unexpected;
    if (!figures.lastUnexpected.empty()) all.lastUnexpected = figures.lastUnexpected;
  }
  all.roundRequests = static_cast<int>(all.latencies["kept-alive check"].size());
  return all;
}

LoadCrowd::LoadCrowd(const LoadPlan& plan, const std::vector<std::string>& tokens) : plan_(plan) {
  for (int number = 0; number < plan.players; ++number) players_.push_back(std::make_unique<LoadPlayer>(plan, number));
  if (!tokens.empty()) {
    // Throws when there are fewer tokens than players; extra ones are not used.
    for (std::size_t at = 0; at < players_.size(); ++at) players_[at]->Adopt(tokens.at(at));
    return;
  }
  std::vector<std::jthread> threads;
  // The threads are joined when the vector goes out of scope, so the constructor returns only once
  // every player's set-up has ended, successful or not.
  for (auto& player : players_) threads.emplace_back([raw = player.get()] { raw->SetUp(); });
}

LoadCrowd::~LoadCrowd() = default;

LoadFigures LoadCrowd::PlayRounds(int rounds, std::pair<int, int> thinkMs) {
  Gate start(plan_.players + 1);
  // Set before the threads start and shared by all. It is looked at between rounds only, so a
  // round under way is played to its end.
  const auto deadline = Clock::now() + std::chrono::duration<double>(plan_.timeLimitSeconds);
  std::vector<std::jthread> threads;
  for (auto& player : players_) {
    // The first batch keeps the set-up's latencies for the report; later batches start from
    // nothing.
    if (playedRounds_ > 0) player->Forget();
    player->ThinkFor(thinkMs);
    threads.emplace_back([&, raw = player.get()] {
      start.ArriveAndWait();
      for (int round = 0; round < rounds && Clock::now() < deadline; ++round) raw->PlayRound(playedRounds_ + round);
    });
  }
  start.ArriveAndWait();
  const auto started = Clock::now();
  // Joins the players. This has to come before the round count changes, because they read it while
  // playing, and before their figures are collected.
  threads.clear();
  // Counts the rounds asked for, even if the time limit cut some off. After a batch of 10, the
  // next one starts at round 10, with the first trophy and table 0 again.
  playedRounds_ += rounds;
  LoadFigures figures;
  figures.seconds = std::chrono::duration<double>(Clock::now() - started).count();
  for (const auto& player : players_) player->Collect(figures);
  // Looking a kind up adds an empty entry if it is missing, so the report shows a row of 0 for it.
  // With 50 players and 10 full rounds the first batch counts 50 * 10 * 4 + 50 = 2050 requests.
  for (const char* kind : {"session check", "unlock trophy", "add score", "table top", "refused score"})
    figures.roundRequests += static_cast<int>(figures.latencies[kind].size());
  return figures;
}

LoadFigures RunLoad(const LoadPlan& plan) { return LoadCrowd(plan).PlayRounds(plan.rounds, plan.thinkMs); }

}  // namespace portal
