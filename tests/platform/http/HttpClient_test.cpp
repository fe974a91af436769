#include "platform/http/HttpClient.h"

#include <atomic>
#include <future>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/LoopbackServer.h"

namespace murk {
namespace {

using testing::LoopbackServer;

void Routes(httplib::Server& server, const LoopbackServer&) {
  server.Get("/hello", [](const httplib::Request&, httplib::Response& answer) { answer.set_content("hi", "text/plain"); });
  server.Post("/echo", [](const httplib::Request& request, httplib::Response& answer) {
    // Header and body come back in one string, so "murk:a=1" proves that both were sent.
    answer.set_content(request.get_header_value("X-Game") + ":" + request.body, "text/plain");
  });
  server.Get("/missing", [](const httplib::Request&, httplib::Response& answer) { answer.status = 404; });
  server.Get("/to-file", [](const httplib::Request&, httplib::Response& answer) {
    answer.set_redirect("file:///etc/passwd");
  });
}

// A server that says when a request has reached it and holds it unanswered until it closes.
struct Holding {
  // This and `answered` are declared before `server`, whose route uses them: they exist before it
  // starts and outlive it. A promise can be set only once, so a Holding serves a single held
  // request.
  std::promise<void> arrived;
  std::atomic<bool> answered{false};
  LoopbackServer server{[this](httplib::Server& routes, const LoopbackServer& self) {
    routes.Get("/held", [this, &self](const httplib::Request&, httplib::Response& answer) {
      arrived.set_value();
      self.HoldOpen(std::chrono::seconds(60));
      answered = true;
      answer.set_content("late", "text/plain");
    });
  }};
};

// Blocks until the client calls back. The callback refers to the local `done`, which is there as
// long as get() waits; a callback that never came would hang the test here.
HttpResult FetchAndWait(HttpClient& client, HttpRequest request) {
  std::promise<HttpResult> done;
  auto result = done.get_future();
  client.Fetch(std::move(request), [&done](HttpResult answer) { done.set_value(std::move(answer)); });
  return result.get();
}

TEST(HttpClient, GetsAndPostsWithinTheLimits) {
  LoopbackServer server(Routes);
  HttpClient client;
  const HttpResult hello = FetchAndWait(client, {.address = server.Address("/hello")});
  EXPECT_TRUE(hello.ok) << hello.error;
  EXPECT_EQ(hello.status, 200);
  EXPECT_EQ(hello.body, "hi");
  const HttpResult echo = FetchAndWait(
      client, {.address = server.Address("/echo"), .post = true, .body = "a=1", .headers = {"X-Game: murk"}});
  EXPECT_EQ(echo.body, "murk:a=1");
}

TEST(HttpClient, FailuresSayWhy) {
  LoopbackServer server(Routes);
  HttpClient client;
  const HttpResult missing = FetchAndWait(client, {.address = server.Address("/missing")});
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.status, 404);
  EXPECT_EQ(missing.error, "the server answered 404");
  // The server answers with a redirect to a file address. The client must not follow it, so the
  // result fails and no file content shows up in the body.
  const HttpResult redirected = FetchAndWait(client, {.address = server.Address("/to-file")});
  EXPECT_FALSE(redirected.ok);
  EXPECT_TRUE(redirected.body.empty());
  const HttpResult otherScheme = FetchAndWait(client, {.address = "file:///etc/passwd"});
  EXPECT_FALSE(otherScheme.ok);
  EXPECT_TRUE(otherScheme.body.empty());
}

// The first requests come while the worker's library is still loading: every one is carried, none
// waits for the others, and each answer is its own.
TEST(HttpClient, RequestsAskedWhileTheWorkerStartsAreAllCarried) {
  LoopbackServer server(Routes);
  HttpClient client;
  constexpr int kRequests = 8;
  std::vector<std::promise<HttpResult>> done(kRequests);
  for (int i = 0; i < kRequests; ++i)
    client.Fetch({.address = server.Address("/echo"), .post = true, .body = std::to_string(i), .headers = {"X-Game: murk"}},
                 [&done, i](HttpResult answer) { done[static_cast<std::size_t>(i)].set_value(std::move(answer)); });
  for (int i = 0; i < kRequests; ++i) {
    auto answer = done[static_cast<std::size_t>(i)].get_future();
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(30)), std::future_status::ready) << "request " << i;
    EXPECT_EQ(answer.get().body, "murk:" + std::to_string(i));
  }
}

// A client that goes while its worker is still starting leaves nothing behind that could answer.
TEST(HttpClient, GoingAwayWhileTheWorkerStartsDropsTheRequest) {
  Holding holding;
  std::atomic<bool> done{false};
  {
    HttpClient client;
    client.Fetch({.address = holding.server.Address("/held")}, [&done](HttpResult) { done = true; });
  }
  EXPECT_FALSE(done);
}

// A request the server has taken and holds is dropped, not waited for, when the client goes: the
// client is gone while the server still holds it, and the request's `onDone` never runs.
TEST(HttpClient, GoingAwayDropsWhatIsInFlight) {
  Holding holding;
  // Declared outside the client's block, as the callback writes to it and must not outlive it.
  std::atomic<bool> done{false};
  {
    HttpClient client;
    client.Fetch({.address = holding.server.Address("/held")}, [&done](HttpResult) { done = true; });
    // Without this wait the client could go before its request reached the server, and the test
    // would prove nothing about requests in flight.
    ASSERT_EQ(holding.arrived.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready)
        << "the request never reached the server";
  }
  // Still false just after the client's destructor, which shows that the destructor did not wait
  // for the server to let go of the request.
  EXPECT_FALSE(holding.answered);
  EXPECT_FALSE(done);
}

}  // namespace
}  // namespace murk
