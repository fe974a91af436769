// Stop finishes the requests in flight: every request the server had taken gets its answer.
#include <httplib.h>

#include <filesystem>
#include <latch>
#include <thread>

#include <gtest/gtest.h>

#include "portal-server/core/PortalServer.h"
#include "support/PortalTesting.h"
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
  std::vector<int> statuses(kRequests, 0);
  std::latch sending(kRequests);
  {
    std::vector<std::jthread> players;
    for (int at = 0; at < kRequests; ++at)
      players.emplace_back([&, at] {
        httplib::Client client("127.0.0.1", server->Port());
        client.set_read_timeout(60);
        const auto body = nlohmann::json{{"name", "early" + std::to_string(at)}, {"password", "a fine password"}}.dump();
        sending.count_down();
        const auto result = client.Post("/v1/accounts", body, "application/json");
        statuses[static_cast<std::size_t>(at)] = result ? result->status : -1;
      });
    // Once every player is sending and the first sign-up is answered, the other seven have long been taken in.
    sending.wait();
    for (int waited = 0; ReadFile(log).find("POST /v1/accounts 201") == std::string::npos && waited < 3000; ++waited)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    server->Stop();
  }
  for (int at = 0; at < kRequests; ++at) EXPECT_EQ(statuses[static_cast<std::size_t>(at)], 201) << at;
}

}  // namespace
}  // namespace portal::testing
