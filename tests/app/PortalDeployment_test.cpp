// The portal as it runs for many players: HAProxy in front of three portal processes on a PostgreSQL
// primary with a streaming standby, all on loopback. The game's own client plays through the balancer,
// and what it and other clients were told was kept survives a killed process, a SIGTERM and the loss
// of the primary.
#include <httplib.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/PortalClients.h"
#include "platform/portal/http/HttpPortal.h"
#include "portal-server/cluster/Deployment.h"
#include "portal-server/core/Base64.h"
#include "portal-server/support/StandInVerifier.h"
#include "progress/Trophies.h"
#include "support/GameHarness.h"
#include "support/StepUntil.h"

namespace murk::testing {
namespace {

using namespace std::chrono_literals;

constexpr const char* kPassword = "a long enough password";

class PortalDeploymentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!portal::Balancer::Installed()) GTEST_SKIP() << "haproxy is not installed: the deployment is not tried here";
    deployment_ = std::make_unique<portal::Deployment>(portal::DeploymentPlan{
        .portalExecutable = MURK_PORTAL_EXECUTABLE,
        .balancerConfig = MURK_SOURCE_DIR "/deploy/haproxy.cfg",
        .serverArguments = {"--accept-unverified"}});
  }

  portal::Deployment& deployment() { return *deployment_; }
  std::unique_ptr<portal::Deployment> deployment_;
};

// A player behind the balancer who keeps writing: an account, then scores one higher each time. A
// request that fails is tried again after a moment, as the game's client would on the next sync;
// only what was answered 200 counts as kept.
struct Writer {
  std::string name;
  std::string token;
  std::atomic<int> highestKept = -1;
  std::atomic<int> retries = 0;
  // Requests that got no answer at all, or the balancer's 502: a server dropped them half-way.
  std::atomic<int> lost = 0;

  bool Send(httplib::Client& client, const std::string& path, const nlohmann::json& body, int expected,
            const std::atomic<bool>& stop) {
    const httplib::Headers headers = {{"Authorization", "Bearer " + token}};
    // 20 s of refusals is a portal that is down, not one that is busy.
    for (int tries = 0; !stop && tries < 400; ++tries) {
      const auto answer = client.Post(path, headers, body.dump(), "application/json");
      if (answer && answer->status == expected) {
        if (path == "/v1/sessions") token = nlohmann::json::parse(answer->body)["token"];
        return true;
      }
      ++retries;
      if (!answer || answer->status == 502) ++lost;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }

  void Run(int port, const std::atomic<bool>& stop) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(10);
    const nlohmann::json credentials = {{"name", name}, {"password", kPassword}};
    if (!Send(client, "/v1/accounts", credentials, 201, stop) || !Send(client, "/v1/sessions", credentials, 200, stop))
      return;
    for (int score = 0; !stop; ++score) {
      if (!Send(client, "/v1/scores", {{"value", score}, {"text", std::to_string(score)}}, 200, stop)) return;
      highestKept = score;
    }
  }
};

// Writers at work through the balancer while `fault` strikes; then every writer's highest kept
// score is read back from each server that is still up.
class UnderLoad {
 public:
  explicit UnderLoad(portal::Deployment& deployment) : deployment_(deployment), writers_(6) {
    for (std::size_t at = 0; at < writers_.size(); ++at) {
      writers_[at].name = "writer" + std::to_string(at);
      threads_.emplace_back([this, at] { writers_[at].Run(deployment_.balancer().HttpPort(), stop_); });
    }
  }

  // Waits until every writer has `count` more scores kept.
  void AwaitProgress(int count) {
    std::vector<int> from;
    for (const Writer& writer : writers_) from.push_back(writer.highestKept);
    const auto until = std::chrono::steady_clock::now() + 60s;
    const auto done = [&] {
      for (std::size_t at = 0; at < writers_.size(); ++at)
        if (writers_[at].highestKept < from[at] + count) return false;
      return true;
    };
    while (!done() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(20ms);
    ASSERT_TRUE(done()) << "the writers stopped making progress";
  }

  void Stop() {
    stop_ = true;
    threads_.clear();
  }

  // Every kept score is on the server at `port`, seen in the table's own row of each writer. A
  // server that found its database gone answers 503 until its connections are made anew.
  void ExpectAllKeptOn(int port) {
    httplib::Client client("127.0.0.1", port);
    for (const Writer& writer : writers_) {
      const httplib::Headers headers = {{"Authorization", "Bearer " + writer.token}};
      auto answer = client.Get("/v1/scores/0?limit=10", headers);
      for (int tries = 0; answer && answer->status == 503 && tries < 100; ++tries) {
        std::this_thread::sleep_for(50ms);
        answer = client.Get("/v1/scores/0?limit=10", headers);
      }
      ASSERT_TRUE(answer && answer->status == 200) << writer.name;
      EXPECT_GE(std::stoi(nlohmann::json::parse(answer->body)["own"]["text"].get<std::string>()), writer.highestKept.load())
          << writer.name << " was told a higher score was kept";
    }
  }

  int Lost() const {
    int all = 0;
    for (const Writer& writer : writers_) all += writer.lost;
    return all;
  }

 private:
  portal::Deployment& deployment_;
  std::vector<Writer> writers_;
  std::atomic<bool> stop_ = false;
  std::vector<std::jthread> threads_;
};

TEST_F(PortalDeploymentTest, TheGamesClientPlaysThroughTheBalancerAndEveryProcessSeesItsWrites) {
  GameHarness harness({"--portal", "http://127.0.0.1:" + std::to_string(deployment().balancer().HttpPort())});
  Game& game = harness.game();
  const auto until = [&](const std::function<bool()>& done, const char* what) {
    ASSERT_TRUE(StepUntil(game, done, 20s)) << "never: " << what;
  };
  bool signedIn = false;
  game.portals().http()->CreateAccount("Ada_99", kPassword, [&](PortalSignInResult result) { signedIn = result.problem.empty(); });
  until([&] { return signedIn; }, "the account made and signed in through the balancer");
  int answered = 0;
  for (const Trophy& trophy : {kAllTrophies[0], kAllTrophies[1]})
    game.portals().portal().PortalUnlockTrophy(trophy.id, [&](bool unlocked) { answered += unlocked ? 1 : 100; });
  until([&] { return answered == 2; }, "both trophies unlocked");

  const std::string token = game.prefs().GetString(kPortalSessionKey);
  ASSERT_EQ(token.size(), 64u);
  for (std::size_t at = 0; at < deployment().serverCount(); ++at) {
    httplib::Client client("127.0.0.1", deployment().server(at).Port());
    const auto answer = client.Get("/v1/trophies", {{"Authorization", "Bearer " + token}});
    ASSERT_TRUE(answer && answer->status == 200) << "process " << at + 1;
    const nlohmann::json list = nlohmann::json::parse(answer->body);
    int unlocked = 0;
    for (const auto& trophy : list["trophies"]) unlocked += trophy["unlocked"].get<bool>();
    EXPECT_EQ(unlocked, 2) << "process " << at + 1 << " sees the writes another made";
  }
}

TEST_F(PortalDeploymentTest, TheBalancerSpeaksHttpsWithItsCertificate) {
  httplib::SSLClient client("127.0.0.1", deployment().balancer().HttpsPort());
  client.set_ca_cert_path(deployment().balancer().CertificateFile().c_str());
  client.enable_server_certificate_verification(true);
  const auto answer = client.Get("/v1/health");
  ASSERT_TRUE(answer) << httplib::to_string(answer.error());
  EXPECT_EQ(answer->status, 200);
}

TEST_F(PortalDeploymentTest, TheSixthWrongPasswordIsRefusedWhicheverProcessGetsIt) {
  httplib::Client balancer("127.0.0.1", deployment().balancer().HttpPort());
  const auto signIn = [](httplib::Client& client, const char* password) {
    const auto answer = client.Post("/v1/sessions", nlohmann::json{{"name", "Target"}, {"password", password}}.dump(),
                                    "application/json");
    return answer ? answer->status : 0;
  };
  ASSERT_EQ(balancer.Post("/v1/accounts", nlohmann::json{{"name", "Target"}, {"password", kPassword}}.dump(),
                          "application/json")->status, 201);
  for (int guess = 0; guess < 5; ++guess) ASSERT_EQ(signIn(balancer, "a wrong guess here"), 401) << "guess " << guess + 1;
  for (std::size_t at = 0; at < deployment().serverCount(); ++at) {
    httplib::Client process("127.0.0.1", deployment().server(at).Port());
    EXPECT_EQ(signIn(process, "a wrong guess here"), 429) << "process " << at + 1;
  }
  EXPECT_EQ(signIn(balancer, "a wrong guess here"), 429);
}

TEST_F(PortalDeploymentTest, AServerKilledUnderLoadIsRoutedAroundAndNoKeptWriteIsLost) {
  UnderLoad load(deployment());
  load.AwaitProgress(20);
  deployment().server(0).Signal(SIGKILL);
  deployment().server(0).Wait();
  load.AwaitProgress(20);
  load.Stop();
  load.ExpectAllKeptOn(deployment().server(1).Port());
  load.ExpectAllKeptOn(deployment().balancer().HttpPort());
}

TEST_F(PortalDeploymentTest, AServerStoppedWithSigtermFinishesItsRequestsAndTheRestGoOn) {
  UnderLoad load(deployment());
  load.AwaitProgress(20);
  deployment().server(1).Signal(SIGTERM);
  EXPECT_TRUE(WIFEXITED(deployment().server(1).Wait()));
  load.AwaitProgress(20);
  load.Stop();
  load.ExpectAllKeptOn(deployment().server(0).Port());
  EXPECT_EQ(load.Lost(), 0) << "a request in flight or a new one went unanswered";
}

TEST_F(PortalDeploymentTest, ThePrimaryLostAndTheStandbyPromotedTheServersGoOnByThemselves) {
  UnderLoad load(deployment());
  load.AwaitProgress(20);
  deployment().primary().Kill();
  deployment().standby().Promote();
  load.AwaitProgress(20);
  load.Stop();
  for (std::size_t at = 0; at < deployment().serverCount(); ++at) load.ExpectAllKeptOn(deployment().server(at).Port());
}

// Scores wait in the database for verifier processes of their own; one killed with a replay half
// played leaves it to the other (its row lock goes with its connection).
TEST(PortalDeploymentVerifiers, AVerifierKilledMidReplayLeavesTheScoreToAnother) {
  if (!portal::Balancer::Installed()) GTEST_SKIP() << "haproxy is not installed: the deployment is not tried here";
  portal::Deployment deployment({.portalExecutable = MURK_PORTAL_EXECUTABLE,
                                 .balancerConfig = MURK_SOURCE_DIR "/deploy/haproxy.cfg",
                                 .servers = 1,
                                 .serverArguments = {"--verify-workers", "0"},
                                 .verifiers = 2,
                                 .verifierArguments = {"--verifier", portal::testing::StandInVerifier()}});
  httplib::Client client("127.0.0.1", deployment.balancer().HttpPort());
  const nlohmann::json credentials = {{"name", "Proven"}, {"password", kPassword}};
  Writer player;
  const std::atomic<bool> goOn = false;
  ASSERT_TRUE(player.Send(client, "/v1/accounts", credentials, 201, goOn) &&
              player.Send(client, "/v1/sessions", credentials, 200, goOn));
  const httplib::Headers headers = {{"Authorization", "Bearer " + player.token}};
  const std::string replay = "slow" + portal::testing::StandInReport(4200).dump();
  std::jthread poster([&] {
    httplib::Client own("127.0.0.1", deployment.balancer().HttpPort());
    own.set_read_timeout(20);
    const std::string score = nlohmann::json{{"value", 4200}, {"text", "4200"}, {"replay", portal::ToBase64(replay)}}.dump();
    // A busy portal's 503 is asked again; 200 or 202 is the score queued.
    for (int tries = 0; tries < 100; ++tries) {
      const auto answer = own.Post("/v1/scores", headers, score, "application/json");
      if (answer && answer->status != 503) return;
      std::this_thread::sleep_for(100ms);
    }
  });

  // The verifier at work is the one with a process of its own under it.
  const auto hasChild = [](pid_t parent) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
      if (entry.path().filename().string().find_first_not_of("0123456789") != std::string::npos) continue;
      std::ifstream stat(entry.path() / "stat");
      std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
      const auto close = text.rfind(')');
      if (close != std::string::npos && std::stoi(text.substr(close + 4)) == parent) return true;
    }
    return false;
  };
  std::optional<std::size_t> working;
  for (int waited = 0; !working && waited < 500; ++waited) {
    for (std::size_t at = 0; at < deployment.verifierCount(); ++at)
      if (hasChild(deployment.verifier(at).Pid())) working = at;
    if (!working) std::this_thread::sleep_for(10ms);
  }
  ASSERT_TRUE(working) << "no verifier took the score";
  deployment.verifier(*working).Signal(SIGKILL);
  deployment.verifier(*working).Wait();

  nlohmann::json top;
  for (int waited = 0; waited < 200; ++waited) {
    const auto answer = client.Get("/v1/scores/0");
    if (answer && answer->status == 200) top = nlohmann::json::parse(answer->body);
    if (!top["entries"].empty()) break;
    std::this_thread::sleep_for(100ms);
  }
  ASSERT_EQ(top["entries"].size(), 1u) << "the other verifier never finished it";
  EXPECT_EQ(top["entries"][0]["value"], 4200);
  EXPECT_EQ(top["entries"][0]["verified"], true);
}

}  // namespace
}  // namespace murk::testing
