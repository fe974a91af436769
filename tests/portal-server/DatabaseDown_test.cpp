// PostgreSQL stopped: the portal answers 503, and serves again by itself once it is back.
#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "portal-server/core/PortalServer.h"
#include "support/PortalTesting.h"

namespace portal::testing {
namespace {

// A portal on the shared PostgreSQL cluster with one signed-in player.
class DatabaseDown : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    server = PortalServer::Start(ServerSettings{.port = 0, .database = FreshDatabase("postgresql"), .threads = 4,
                                                .logRequests = false, .hashing = HashStrength::Minimum},
                                 error);
    ASSERT_TRUE(server) << error;
    client = std::make_unique<httplib::Client>("127.0.0.1", server->Port());
    client->set_read_timeout(30);
    ASSERT_EQ(client->Post("/v1/accounts", credentials, "application/json")->status, 201);
    const std::string token =
        nlohmann::json::parse(client->Post("/v1/sessions", credentials, "application/json")->body)["token"];
    headers = {{"Authorization", "Bearer " + token}};
  }

  const std::string credentials = R"({"name":"Patient","password":"a fine password"})";
  std::unique_ptr<PortalServer> server;
  std::unique_ptr<httplib::Client> client;
  httplib::Headers headers;
};

TEST_F(DatabaseDown, postgresqlGoneGives503AndRecoversByItself) {
  SharedCluster().Stop();
  const auto down = client->Get("/v1/session", headers);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->status, 503);
  EXPECT_EQ(down->get_header_value("Retry-After"), "1");
  EXPECT_EQ(client->Post("/v1/trophies", headers, R"({"id":107622})", "application/json")->status, 503);
  EXPECT_EQ(client->Get("/v1/health")->status, 503);

  SharedCluster().Start();
  const auto back = client->Get("/v1/session", headers);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->status, 200);
  EXPECT_EQ(nlohmann::json::parse(back->body)["open"], true);
  EXPECT_EQ(client->Post("/v1/trophies", headers, R"({"id":107622})", "application/json")->status, 200);
}

TEST_F(DatabaseDown, postgresqlFrozenGives503WithinItsBoundAndRecoversWhenItGoesOn) {
  // Its processes stopped, not dead: connections and requests are taken by the kernel and never answered.
  SharedCluster().Freeze();
  const auto timed = [](const auto& send) {
    const auto started = std::chrono::steady_clock::now();
    const auto result = send();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(2000));
    return result ? result->status * 10 + (result->get_header_value("Retry-After") == "1" ? 1 : 0) : -1;
  };
  EXPECT_EQ(timed([&] { return client->Get("/v1/session", headers); }), 5031) << "a request that was on its way";
  EXPECT_EQ(timed([&] { return client->Post("/v1/trophies", headers, R"({"id":107622})", "application/json"); }), 5031);
  EXPECT_EQ(timed([&] { return client->Get("/v1/health"); }), 5031);
  EXPECT_EQ(timed([&] { return client->Post("/v1/sessions", credentials, "application/json"); }), 5031);

  SharedCluster().Thaw();
  // Served again once it goes on: within the moment the portal waits before asking it again.
  int status = 0;
  const auto thawed = std::chrono::steady_clock::now();
  while (status != 200 && std::chrono::steady_clock::now() - thawed < std::chrono::seconds(5)) {
    const auto back = client->Get("/v1/health");
    status = back ? back->status : -1;
  }
  EXPECT_EQ(status, 200);
  const auto session = client->Get("/v1/session", headers);
  ASSERT_TRUE(session);
  EXPECT_EQ(nlohmann::json::parse(session->body)["open"], true);
}

}  // namespace
}  // namespace portal::testing
