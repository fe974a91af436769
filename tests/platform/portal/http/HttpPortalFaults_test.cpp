#include "platform/portal/http/HttpPortal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/TempFolder.h"
#include "platform/memory/MemoryPrefs.h"
#include "support/LoopbackServer.h"
#include "support/PortalFaults.h"
#include "support/Network.h"

namespace murk::testing {
namespace {

using namespace std::chrono_literals;
using ::testing::Contains;
using ::testing::HasSubstr;

class HttpPortalFaultTest : public ::testing::TestWithParam<std::size_t> {
 protected:
  // The test parameter is an index into PortalFaults(), so it must stay below that list's size.
  const PortalFault& fault() const { return PortalFaults()[GetParam()]; }
  void SetUp() override {
    // A fault without a server leaves server_ null, and PortalFaultAddress then has to supply an
    // address from null.
    if (fault().server) server_ = fault().server(folder_.path());
    // The token needs the shape the portal gives, here 64 characters, or the session check would
    // end before any request met the fault.
    prefs_.SetString(kPortalSessionKey, std::string(64, 'a'));
    portal_ = std::make_unique<HttpPortal>(PortalFaultAddress(server_.get()), prefs_, notifications_, results_,
                                           [this](std::string_view line) { log_.emplace_back(line); },
                                           ShortPortalLimits());
  }
  // The portal goes first, while its server and the queue, prefs and log it was given still exist.
  void TearDown() override {
    portal_.reset();
    server_.reset();
  }

  TempFolder folder_;
  std::unique_ptr<LoopbackServer> server_;
  MainThreadQueue results_;
  Notifications notifications_;
  MemoryPrefs prefs_;
  std::vector<std::string> log_;
  std::unique_ptr<HttpPortal> portal_;
};

// Each request ends in its failure result within the timeout (plus a little for the machine), with a
// log line; the token stays remembered, since the portal never said it was wrong.
TEST_P(HttpPortalFaultTest, EachRequestFailsWithinTheTimeoutAndSaysSo) {
  std::optional<PortalAnswer> answer;
  std::optional<bool> unlocked, stored;
  std::optional<PortalSignInResult> signIn;
  // The outer optional says whether the callback ran, the inner one whether it brought a table.
  std::optional<std::optional<PortalTableTop>> table;
  portal_->PortalCheckSession([&](PortalAnswer got) { answer = got; });
  portal_->PortalUnlockTrophy(107620, [&](bool got) { unlocked = got; });
  portal_->PortalAddScore(100, "100", 0, "", [&](bool got) { stored = got; });
  portal_->SignIn("Ada_99", "correct horse", [&](PortalSignInResult got) { signIn = got; });
  portal_->TableTop(0, [&](std::optional<PortalTableTop> got) { table = got; });
  const auto took = DeliverUntil(results_, [&] { return answer && unlocked && stored && signIn && table; });
  ASSERT_TRUE(answer && unlocked && stored && signIn && table) << fault().name << ": no answer at all";
  // One bound covers all five requests together: a single timeout plus 1.5 seconds, not five
  // timeouts in a row.
  EXPECT_LT(took, ShortPortalLimits().requestTimeout + 1500ms) << fault().name;
  EXPECT_FALSE(answer->has_value()) << fault().name;
  EXPECT_FALSE(*unlocked) << fault().name;
  EXPECT_FALSE(*stored) << fault().name;
  EXPECT_FALSE(signIn->problem.empty()) << fault().name;
  EXPECT_FALSE(table->has_value()) << fault().name;
  EXPECT_THAT(log_, Contains(HasSubstr("portal: the session check failed: "))) << fault().name;
  EXPECT_THAT(log_, Contains(HasSubstr("portal: the unlock of trophy 107620 failed: "))) << fault().name;
  EXPECT_EQ(prefs_.GetString(kPortalSessionKey), std::string(64, 'a'));
}

INSTANTIATE_TEST_SUITE_P(Faults, HttpPortalFaultTest, ::testing::Range<std::size_t>(0, PortalFaults().size()),
                         PortalFaultName);

// Nothing arrives inside the call that asked, and each answer arrives once. Without a remembered
// sign-in nothing is asked: the answer is absent, not the "no session" the game would take for one.
TEST(HttpPortal, AnswersArriveOnceInALaterDelivery) {
  // Atomic because the server's handler counts on another thread than the one that reads it here.
  std::atomic<int> asked{0};
  LoopbackServer server([&asked](httplib::Server& http, const LoopbackServer&) {
    http.Get("/v1/session", [&asked](const httplib::Request& request, httplib::Response& response) {
      ++asked;
      response.set_content(request.has_header("Authorization") ? R"({"open": true})" : R"({"open": false})",
                           "application/json");
    });
  });
  MainThreadQueue results;
  Notifications notifications;
  MemoryPrefs prefs;
  HttpPortal portal(server.Address(""), prefs, notifications, results, nullptr);
  std::vector<PortalAnswer> answers;
  portal.PortalCheckSession([&](PortalAnswer got) { answers.push_back(got); });
  EXPECT_TRUE(answers.empty());
  DeliverUntil(results, [&] { return !answers.empty(); });
  // The condition never holds, so this waits the full 100 ms and gives a second delivery time to
  // show up.
  DeliverUntil(results, [] { return false; }, 100ms);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], std::nullopt) << "no sign-in remembered";
  // A remembered token of a shape the portal never gives is not sent, whatever it holds.
  prefs.SetString(kPortalSessionKey, "x\r\nX-Injected: 1");
  portal.PortalCheckSession([&](PortalAnswer got) { answers.push_back(got); });
  DeliverUntil(results, [&] { return answers.size() == 2; });
  EXPECT_EQ(answers.back(), std::nullopt);
  EXPECT_EQ(asked, 0);
  prefs.SetString(kPortalSessionKey, std::string(64, 'b'));
  portal.PortalCheckSession([&](PortalAnswer got) { answers.push_back(got); });
  DeliverUntil(results, [&] { return answers.size() == 3; });
  // The handler says true only when an Authorization header came, so this also proves that the
  // token was sent.
  EXPECT_EQ(answers.back(), PortalAnswer(true));
  EXPECT_EQ(asked, 1);
}

// A row's replay comes byte for byte, over the cap of the other answers (what it holds is the replay
// reader's to judge); a name is one path segment whatever it holds; a row without one is absent, and
// said so in the log.
TEST(HttpPortal, ARowsReplayComesWholeAndItsNameStaysOneSegmentOfThePath) {
  std::string kept(300 * 1024, '\0');
  for (std::size_t at = 0; at < kept.size(); ++at) kept[at] = static_cast<char>(at * 7919 % 251);
  std::mutex mutex;
  std::vector<std::string> paths;
  LoopbackServer server([&](httplib::Server& http, const LoopbackServer&) {
    http.Get(R"(/v1/scores/.*)", [&](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(mutex);
      paths.push_back(request.target);
      if (request.target == "/v1/scores/583379/Ada_99/replay") return response.set_content(kept, "application/octet-stream");
      response.status = 404;
      response.set_content(R"({"error": "no verified replay for this row"})", "application/json");
    });
  });
  MainThreadQueue results;
  Notifications notifications;
  MemoryPrefs prefs;
  std::vector<std::string> log;
  HttpPortal portal(server.Address(""), prefs, notifications, results, [&](std::string_view line) { log.emplace_back(line); });
  std::vector<std::optional<std::string>> replays;
  for (const char* name : {"Ada_99", "P2", "../../session?x=1 #"})
    portal.PortalTableReplay(583379, name, [&](std::optional<std::string> got) { replays.push_back(std::move(got)); });
  DeliverUntil(results, [&] { return replays.size() == 3; });
  ASSERT_EQ(replays.size(), 3u);
  EXPECT_EQ(std::ranges::count(replays, std::optional<std::string>(kept)), 1);
  EXPECT_EQ(std::ranges::count(replays, std::optional<std::string>()), 2);
  EXPECT_THAT(paths, Contains("/v1/scores/583379/..%2F..%2Fsession%3Fx%3D1%20%23/replay"));
  EXPECT_THAT(log, Contains(HasSubstr("portal: the replay of P2 on table 583379 failed: ")));
}

}  // namespace
}  // namespace murk::testing
