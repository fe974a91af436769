#include "platform/portal/PortalSwitch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace murk {
namespace {

// Notes each call it hears, by name.
class RecordingPortal : public Portal {
 public:
  std::vector<std::string> calls;

  void PortalNotify(const std::string& text) override { calls.push_back("notify " + text); }
  void PortalNotify(const std::string& text, const engine::Picture&) override { calls.push_back("notify " + text); }
  void PortalCheckSession(std::function<void(PortalAnswer)>) override { calls.push_back("session"); }
  void PortalUnlockTrophy(int id, std::function<void(bool)>) override { calls.push_back("unlock " + std::to_string(id)); }
  void PortalAddScore(int value, const std::string&, int, const std::string&, std::function<void(bool)>) override {
    calls.push_back("score " + std::to_string(value));
  }
  std::string PortalSignedInName() const override { return ""; }
  void PortalNewsAddresses(std::function<void(std::optional<PortalNews>)>) override { calls.push_back("news"); }
  void PortalTableReplay(int table, const std::string& name, std::function<void(std::optional<std::string>)>) override {
    calls.push_back("replay " + std::to_string(table) + " " + name);
  }
  void PortalShowSignIn() override { calls.push_back("sign-in"); }
  void PortalShowTrophies() override { calls.push_back("trophies"); }
  void PortalShowLeaderboards() override { calls.push_back("tables"); }
};

struct Clients {
  RecordingPortal first, coming, other;
  PortalSwitch portal{first};
  int asked = 0;

  void Pending() {
    portal.UseOnFirstCall([this]() -> Portal& {
      ++asked;
      return coming;
    });
  }
};

TEST(PortalSwitch, AClientStillToComeIsAskedForAtTheFirstCallOnlyAndTakesEveryCallFromThere) {
  Clients clients;
  clients.Pending();
  EXPECT_EQ(clients.asked, 0);
  EXPECT_EQ(&clients.portal.current(), &clients.first);
  clients.portal.PortalUnlockTrophy(7, nullptr);
  clients.portal.PortalCheckSession(nullptr);
  clients.portal.PortalAddScore(42, "", 0, "", nullptr);
  clients.portal.PortalShowTrophies();
  clients.portal.PortalTableReplay(583379, "Ada_99", nullptr);
  EXPECT_EQ(clients.asked, 1);
  EXPECT_EQ(&clients.portal.current(), &clients.coming);
  EXPECT_EQ(clients.coming.calls,
            (std::vector<std::string>{"unlock 7", "session", "score 42", "trophies", "replay 583379 Ada_99"}));
  EXPECT_TRUE(clients.first.calls.empty());
}

// A notification reaches no server: it goes to the client before and does not bring the one to come.
TEST(PortalSwitch, NotificationsDoNotWaitForTheClientStillToCome) {
  Clients clients;
  clients.Pending();
  clients.portal.PortalNotify("hello");
  clients.portal.PortalNotify("with an icon", engine::Picture{});
  EXPECT_EQ(clients.asked, 0);
  EXPECT_EQ(clients.first.calls, (std::vector<std::string>{"notify hello", "notify with an icon"}));
  clients.portal.PortalShowSignIn();
  clients.portal.PortalNotify("after");
  EXPECT_EQ(clients.coming.calls, (std::vector<std::string>{"sign-in", "notify after"}));
}

// The menu asks for the news in the window's first frame, before the game's own portal is up: the
// question waits for the portal without starting it there and then, and goes to it once it is in use.
TEST(PortalSwitch, TheNewsWaitsForTheClientStillToComeWithoutBringingIt) {
  Clients clients;
  clients.Pending();
  clients.portal.PortalNewsAddresses(nullptr);
  EXPECT_EQ(clients.asked, 0);
  EXPECT_TRUE(clients.first.calls.empty()) << "the client before has no news to give for the one to come";
  clients.portal.Use(clients.other);
  EXPECT_EQ(clients.other.calls, std::vector<std::string>{"news"});
  clients.portal.PortalNewsAddresses(nullptr);
  EXPECT_EQ(clients.other.calls, (std::vector<std::string>{"news", "news"}));
}

TEST(PortalSwitch, AClientPutInUseBeforeTheFirstCallReplacesTheOneStillToCome) {
  Clients clients;
  clients.Pending();
  clients.portal.Use(clients.other);
  clients.portal.PortalShowSignIn();
  EXPECT_EQ(clients.asked, 0);
  EXPECT_EQ(clients.other.calls, std::vector<std::string>{"sign-in"});
  EXPECT_TRUE(clients.coming.calls.empty());
}

// The one asked for may put another client in use itself (one that could not start hands over
// the offline one): the call goes to the client it gives.
TEST(PortalSwitch, TheClientAskedForMaySwitchOnItsOwn) {
  Clients clients;
  clients.portal.UseOnFirstCall([&clients]() -> Portal& {
    clients.portal.Use(clients.other);
    return clients.other;
  });
  clients.portal.PortalShowLeaderboards();
  clients.portal.PortalNotify("hello");
  EXPECT_EQ(clients.other.calls, (std::vector<std::string>{"tables", "notify hello"}));
}

}  // namespace
}  // namespace murk
