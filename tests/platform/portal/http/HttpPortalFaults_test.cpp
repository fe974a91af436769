#include "platform/portal/http/HttpPortal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/TempFolder.h"
#include "platform/memory/MemoryPrefs.h"
#include "support/LoopbackServer.h"
#include "support/Network.h"

namespace murk::testing {
namespace {

using namespace std::chrono_literals;
using ::testing::Contains;
using ::testing::HasSubstr;

// Short bounds, so that the slow case fails fast; the portal's own are a few seconds.
HttpLimits TestLimits() {
  HttpLimits limits = PortalWire::DefaultLimits();
  limits.connectTimeout = 1000ms;
  limits.requestTimeout = 1500ms;
  limits.lowSpeedTime = 1s;
  return limits;
}

// Every path of the API answers the same way: the fault under test.
void AnswerEverything(httplib::Server& server, std::function<void(httplib::Response&)> answer) {
  const auto handler = [answer](const httplib::Request&, httplib::Response& response) { answer(response); };
  server.Get(".*", handler);
  server.Post(".*", handler);
}

std::unique_ptr<LoopbackServer> ServerAnswering(std::function<void(httplib::Response&, const LoopbackServer&)> answer) {
  return std::make_unique<LoopbackServer>([answer](httplib::Server& server, const LoopbackServer& self) {
    AnswerEverything(server, [answer, &self](httplib::Response& response) { answer(response, self); });
  });
}

// A certificate for 127.0.0.1 that nobody signed: no system root vouches for it.
std::unique_ptr<LoopbackServer> ServerWithABadCertificate(const TempFolder& folder) {
  const std::string cert = (folder.path() / "cert.pem").string();
  const std::string key = (folder.path() / "key.pem").string();
  const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " + key +
                              " -out " + cert + " >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return nullptr;
  return std::make_unique<LoopbackServer>(
      [](httplib::Server& server, const LoopbackServer&) {
        AnswerEverything(server, [](httplib::Response& response) {
          response.set_content(R"({"open": true, "id": 107620, "table": 0})", "application/json");
        });
      },
      cert, key);
}

// A loopback port that was free a moment ago: bound, never listened on, let go.
std::string NothingListening() {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(socket);
  return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

struct Fault {
  const char* name;
  std::function<std::unique_ptr<LoopbackServer>(const TempFolder&)> server;  // null: nothing listens
};

const std::vector<Fault>& Faults() {
  static const std::vector<Fault> faults = {
      {"server down", nullptr},
      {"slower than the timeout",
       [](const TempFolder&) {
         return ServerAnswering([](httplib::Response& response, const LoopbackServer& self) {
           self.HoldOpen(10s);
           response.set_content(R"({"open": true})", "application/json");
         });
       }},
      {"500", [](const TempFolder&) {
         return ServerAnswering([](httplib::Response& response, const LoopbackServer&) {
           response.status = 500;
           response.set_content(R"({"error": "broken"})", "application/json");
         });
       }},
      {"garbage", [](const TempFolder&) {
         return ServerAnswering([](httplib::Response& response, const LoopbackServer&) {
           response.set_content("<html>{\"open\": true", "text/html");
         });
       }},
      {"the wrong shape", [](const TempFolder&) {
         return ServerAnswering([](httplib::Response& response, const LoopbackServer&) {
           response.set_content(R"({"open": "yes", "id": "107620", "table": null, "token": 5})", "application/json");
         });
       }},
      {"oversized", [](const TempFolder&) {
         return ServerAnswering([](httplib::Response& response, const LoopbackServer&) {
           response.set_content(R"({"open": true, "id": 107620, "table": 0, "pad": ")" + std::string(300000, 'x') + "\"}",
                                "application/json");
         });
       }},
      {"a certificate nobody signed", ServerWithABadCertificate},
  };
  return faults;
}

class HttpPortalFaultTest : public ::testing::TestWithParam<std::size_t> {
 protected:
  const Fault& fault() const { return Faults()[GetParam()]; }
  void SetUp() override {
    if (fault().server) {
      server_ = fault().server(folder_);
      if (!server_) GTEST_SKIP() << "no openssl to make a certificate with";
    }
    const std::string base = server_ ? server_->Address("") : NothingListening();
    prefs_.SetString(kPortalSessionKey, std::string(64, 'a'));
    portal_ = std::make_unique<HttpPortal>(base, prefs_, notifications_, results_,
                                           [this](std::string_view line) { log_.emplace_back(line); }, TestLimits());
  }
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
  std::optional<std::optional<PortalTableTop>> table;
  portal_->PortalCheckSession([&](PortalAnswer got) { answer = got; });
  portal_->PortalUnlockTrophy(107620, [&](bool got) { unlocked = got; });
  portal_->PortalAddScore(100, "100", 0, "", [&](bool got) { stored = got; });
  portal_->SignIn("Ada_99", "correct horse", [&](PortalSignInResult got) { signIn = got; });
  portal_->TableTop(0, [&](std::optional<PortalTableTop> got) { table = got; });
  const auto took = DeliverUntil(results_, [&] { return answer && unlocked && stored && signIn && table; });
  ASSERT_TRUE(answer && unlocked && stored && signIn && table) << fault().name << ": no answer at all";
  EXPECT_LT(took, TestLimits().requestTimeout + 1500ms) << fault().name;
  EXPECT_FALSE(answer->has_value()) << fault().name;
  EXPECT_FALSE(*unlocked) << fault().name;
  EXPECT_FALSE(*stored) << fault().name;
  EXPECT_FALSE(signIn->problem.empty()) << fault().name;
  EXPECT_FALSE(table->has_value()) << fault().name;
  EXPECT_THAT(log_, Contains(HasSubstr("portal: the session check failed: "))) << fault().name;
  EXPECT_THAT(log_, Contains(HasSubstr("portal: the unlock of trophy 107620 failed: "))) << fault().name;
  EXPECT_EQ(prefs_.GetString(kPortalSessionKey), std::string(64, 'a'));
}

INSTANTIATE_TEST_SUITE_P(Faults, HttpPortalFaultTest, ::testing::Range<std::size_t>(0, Faults().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           std::string name = Faults()[info.param].name;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// Nothing arrives inside the call that asked, and each answer arrives once. Without a remembered
// sign-in nothing is asked: the answer is absent, not the "no session" the game would take for one.
TEST(HttpPortal, AnswersArriveOnceInALaterDelivery) {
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
  EXPECT_EQ(answers.back(), PortalAnswer(true));
  EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace murk::testing
