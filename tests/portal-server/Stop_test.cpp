// Stop finishes the requests in flight: every request the server had taken gets its answer.
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "portal-server/core/PortalServer.h"
#include "support/PortalTesting.h"
#include "support/RawClient.h"
#include "support/ServerProcess.h"

namespace portal::testing {
namespace {

TEST(Stop, FinishesTheRequestsInFlight) {
  const std::string log = (std::filesystem::temp_directory_path() / ("murk-portal-stop-" + std::to_string(getpid()) + ".log")).string();
  std::filesystem::remove(log);
  std::string error;
  // Interactive hashing queues the sign-ups behind each other, so most are still in flight at the stop.
  auto server = PortalServer::Start(
      ServerSettings{.port = 0, .database = FreshDatabase("sqlite"), .logFile = log, .threads = 8}, error);
  ASSERT_TRUE(server) << error;
  constexpr int kRequests = 8;
  // Each sign-up connected and sent before the wait, so none is still on its way at the stop.
  std::vector<std::unique_ptr<RawClient>> players;
  for (int at = 0; at < kRequests; ++at) {
    const auto body = nlohmann::json{{"name", "early" + std::to_string(at)}, {"password", "a fine password"}}.dump();
    players.push_back(std::make_unique<RawClient>(server->Port()));
    ASSERT_TRUE(players.back()->Send("POST /v1/accounts HTTP/1.1\r\nHost: portal\r\nContent-Type: application/json\r\n"
                                     "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body));
  }
  // Once the first sign-up is answered, the other seven have long been taken in.
  for (int waited = 0; ReadFile(log).find("POST /v1/accounts 201") == std::string::npos && waited < 3000; ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  server->Stop();
  std::vector<int> statuses;
  for (auto& player : players) statuses.push_back(StatusOf(player->ReadAnswer(std::chrono::seconds(60)).value_or("")));
  for (int at = 0; at < kRequests; ++at) EXPECT_EQ(statuses[static_cast<std::size_t>(at)], 201) << at;
}

}  // namespace
}  // namespace portal::testing
