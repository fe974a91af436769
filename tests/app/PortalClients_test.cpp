#include "app/PortalClients.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "engine/Engine.h"
#include "platform/memory/MemoryPrefs.h"
#include "platform/TempFolder.h"

namespace murk {
namespace {

using namespace std::chrono_literals;
using ::testing::Contains;
using ::testing::HasSubstr;

// The clients of a window build with no portal address anywhere: the game's own portal is the choice.
struct OwnPortalChosen {
  TempFolder folder;
  engine::Engine engine;
  MemoryPrefs prefs;
  Notifications notifications;
  MainThreadQueue results;
  std::vector<std::string> logged;
  PortalClients clients{prefs, notifications, results, engine.scenes(),
                        [this](std::string_view line) { logged.emplace_back(line); }};

  std::filesystem::path dataDir = folder.path() / "data";

  OwnPortalChosen() { Choose(); }
  explicit OwnPortalChosen(std::filesystem::path otherDataDir) : dataDir(std::move(otherDataDir)) { Choose(); }
  void Choose() {
    clients.Choose(std::nullopt, false, {.settingsFile = folder.path() / "no-portal.txt", .dataDir = dataDir});
  }
  bool ServerStarted() const { return std::filesystem::exists(dataDir / "portal.db"); }
};

// Nor by a notification, which a run may give in its first frame (the difficulty warning).
TEST(PortalClients, TheGamesOwnPortalIsNotStartedByTheChoiceNorByANotification) {
  OwnPortalChosen chosen;
  chosen.clients.portal().PortalNotify("a warning");
  for (int frame = 0; frame < 5; ++frame) chosen.clients.FollowOwnPortal();
  ASSERT_EQ(chosen.notifications.pending().size(), 1u);
  EXPECT_EQ(chosen.notifications.pending().front().text, "a warning");
  EXPECT_FALSE(chosen.ServerStarted());
  EXPECT_EQ(chosen.clients.http(), nullptr);
}

TEST(PortalClients, TheGamesOwnPortalStartedAsideIsPutInUseByALaterFrame) {
  OwnPortalChosen chosen;
  chosen.clients.StartOwnPortal();
  const auto until = std::chrono::steady_clock::now() + 20s;
  while (!chosen.clients.http() && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(2ms);
    chosen.clients.FollowOwnPortal();
  }
  ASSERT_NE(chosen.clients.http(), nullptr) << ::testing::PrintToString(chosen.logged);
  EXPECT_THAT(chosen.clients.http()->base(), HasSubstr("http://127.0.0.1:"));
  EXPECT_TRUE(chosen.ServerStarted());
}

// Nothing asked of the portal is lost or sent elsewhere for coming before its server is up.
TEST(PortalClients, ACallBeforeTheGamesOwnPortalIsUpWaitsForItAndGoesToIt) {
  OwnPortalChosen chosen;
  bool answered = false;
  chosen.clients.portal().PortalCheckSession([&answered](PortalAnswer) { answered = true; });
  ASSERT_NE(chosen.clients.http(), nullptr) << ::testing::PrintToString(chosen.logged);
  EXPECT_TRUE(chosen.ServerStarted());
  chosen.results.WaitForPost(5s);
  chosen.results.Deliver();
  EXPECT_TRUE(answered);
}

// The menu's account column reads who is signed in from its first frame, before the game's own
// portal is up: the remembered sign-in, without starting the portal for it.
TEST(PortalClients, WhoIsSignedInIsKnownBeforeTheGamesOwnPortalIsUp) {
  OwnPortalChosen chosen;
  EXPECT_EQ(chosen.clients.portal().PortalSignedInName(), "");
  chosen.prefs.SetString(kPortalSessionKey, std::string(64, 'a'));
  chosen.prefs.SetString(kPortalNameKey, "Ada_99");
  EXPECT_EQ(chosen.clients.portal().PortalSignedInName(), "Ada_99");
  EXPECT_FALSE(chosen.ServerStarted());
}

// A fresh machine's menu asks for the news in the window's first frame: the question waits for the
// game's own portal without starting it, and that portal serves the game's own welcome news.
TEST(PortalClients, TheGamesOwnPortalServesTheGamesOwnNewsAskedBeforeItWasUp) {
  OwnPortalChosen chosen;
  std::optional<PortalNews> news;
  chosen.clients.portal().PortalNewsAddresses([&news](std::optional<PortalNews> given) { news = std::move(given); });
  EXPECT_FALSE(chosen.ServerStarted());
  chosen.clients.StartOwnPortal();
  const auto until = std::chrono::steady_clock::now() + 20s;
  while (!news && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(2ms);
    chosen.clients.FollowOwnPortal();
    chosen.results.Deliver();
  }
  ASSERT_TRUE(news) << ::testing::PrintToString(chosen.logged);
  ASSERT_NE(chosen.clients.http(), nullptr);
  EXPECT_EQ(news->text, chosen.clients.http()->base() + "/v1/news");
  EXPECT_EQ(news->host, "127.0.0.1");
  httplib::Client server(chosen.clients.http()->base());
  const httplib::Result text = server.Get("/v1/news");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->status, 200);
  EXPECT_THAT(text->body, ::testing::StartsWith("portal-1|Welcome to the Murkhalls|"));
  const httplib::Result picture = server.Get(news->picture.substr(chosen.clients.http()->base().size()));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->status, 200);
  EXPECT_THAT(picture->body, ::testing::StartsWith("\x89PNG"));
}

TEST(PortalClients, TheGamesOwnPortalThatCannotStartLeavesTheGameOffline) {
  TempFolder blocked;
  std::ofstream(blocked.path() / "file") << "not a folder";
  OwnPortalChosen chosen(blocked.path() / "file" / "data");
  chosen.clients.StartOwnPortal();
  PortalAnswer answer = true;
  chosen.clients.portal().PortalCheckSession([&answer](PortalAnswer given) { answer = given; });
  EXPECT_THAT(chosen.logged, Contains(HasSubstr("the game's own portal cannot start")));
  EXPECT_EQ(chosen.clients.http(), nullptr);
  chosen.results.Deliver();
  EXPECT_EQ(answer, std::nullopt);
}

}  // namespace
}  // namespace murk
