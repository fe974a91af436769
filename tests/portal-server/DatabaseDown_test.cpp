// PostgreSQL stopped: the portal answers 503, and serves again by itself once it is back.
#include <httplib.h>

#include <gtest/gtest.h>

#include "portal-server/core/PortalServer.h"
#include "support/PortalTesting.h"

namespace portal::testing {
namespace {

// Takes one server, client and token through three states: database running, stopped, and started
// again. The server is not restarted in between, so recovery has to happen inside it.
TEST(DatabaseDown, postgresqlGoneGives503AndRecoversByItself) {
  std::string error;
  const auto server = PortalServer::Start(
      ServerSettings{.port = 0, .database = FreshDatabase("postgresql"), .threads = 4, .logRequests = false,
                     .hashing = HashStrength::Minimum},
      error);
  ASSERT_TRUE(server) << error;
  httplib::Client client("127.0.0.1", server->Port());
  const std::string credentials = R"({"name":"Patient","password":"a fine password"})";
  ASSERT_EQ(client.Post("/v1/accounts", credentials, "application/json")->status, 201);
  // Obtained before the stop and used again after the restart, so the session itself must outlive
  // the outage.
  const std::string token = nlohmann::json::parse(client.Post("/v1/sessions", credentials, "application/json")->body)["token"];
  const httplib::Headers headers = {{"Authorization", "Bearer " + token}};

  SharedCluster().Stop();
  const auto down = client.Get("/v1/session", headers);
  // An empty result would mean no HTTP answer at all; the server has to reply, not drop the
  // connection.
  ASSERT_TRUE(down);
  EXPECT_EQ(down->status, 503);
  EXPECT_EQ(down->get_header_value("Retry-After"), "1");
  EXPECT_EQ(client.Post("/v1/trophies", headers, R"({"id":107622})", "application/json")->status, 503);
  EXPECT_EQ(client.Get("/v1/health")->status, 503);

  SharedCluster().Start();
  // There is no wait or retry here: the first request after Start returns must already succeed.
  const auto back = client.Get("/v1/session", headers);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->status, 200);
  EXPECT_EQ(nlohmann::json::parse(back->body)["open"], true);
  EXPECT_EQ(client.Post("/v1/trophies", headers, R"({"id":107622})", "application/json")->status, 200);
}

}  // namespace
}  // namespace portal::testing
