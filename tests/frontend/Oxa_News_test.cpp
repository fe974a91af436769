#include "frontend/Oxa_News.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "platform/http/OnlineWebClient.h"
#include "progress/Keys.h"
#include "support/DeliverUntil.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"
#include "support/PictureFiles.h"
#include "support/TestHost.h"

namespace murk {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackServer;

// A news server whose answers the test sets: the news text, and how many requests (text or
// picture, in the order they come) fail before answers come again, or whether every one fails.
struct NewsServer {
  std::mutex mutex;
  // The fields are split at the bars: the key that marks news as new, the title, the text, the
  // link's title and the link.
  std::string body = "k1|Title|Body|Link title|https://example.com/news";
  int failuresLeft = 0;
  bool failAll = false;
  // Atomic because it is raised outside the lock and read by the test while the server is
  // answering.
  std::atomic<int> requests{0};
  const std::string picture = testing::PngFile(32, 24);

  // Counts each request, failed or not. With failuresLeft at 2, the first two calls return true
  // and leave 0, and the third returns false; the check against 0 keeps the number from going
  // negative. failAll comes first and uses up none of them.
  bool Fails() {
    ++requests;
    std::lock_guard lock(mutex);
    if (failAll) return true;
    return failuresLeft > 0 && failuresLeft-- > 0;
  }
  // Swaps the text under the lock, so a request answered at the same moment gets the old text or
  // the new one, never a mix.
  void SetBody(std::string text) {
    std::lock_guard lock(mutex);
    body = std::move(text);
  }
  void Routes(httplib::Server& server) {
    server.Get("/news.txt", [this](const httplib::Request&, httplib::Response& answer) {
      if (Fails()) answer.status = 503;
      else {
        std::lock_guard lock(mutex);
        answer.set_content(body, "text/plain; charset=utf-8");
      }
    });
    server.Get("/picture.png", [this](const httplib::Request&, httplib::Response& answer) {
      if (Fails()) answer.status = 503;
      else answer.set_content(picture, "image/png");
    });
  }
};

// The web client the panel uses, noting when (the engine's real clock) each download is asked for.
class TimedWeb : public WebClient {
 public:
  TimedWeb(WebClient& inner, const engine::Engine& engine) : inner_(inner), engine_(engine) {}
  engine::Completion<Download> DownloadText(const std::string& address) override {
    askedAt.push_back(engine_.clock().realClock());
    return inner_.DownloadText(address);
  }
  engine::Completion<Download> DownloadPicture(const std::string& address) override {
    askedAt.push_back(engine_.clock().realClock());
    return inner_.DownloadPicture(address);
  }
  std::vector<double> askedAt;

 private:
  WebClient& inner_;
  const engine::Engine& engine_;
};

class NewsPanelTest : public testing::EngineFixture {
 protected:
  // Starts without a remembered news key, so the first news of a test counts as new.
  NewsPanelTest() { host.prefs.DeleteAll(); }

  // The menu's shape: the controller on an object of its own, the panel apart, hidden. Without
  // paths, the news and its host are the portal's.
  void LoadPanel(const std::string& text = "/news.txt", const std::string& picture = "/picture.png") {
    Load([&](engine::Scene& scene) {
      engine::SceneObject& panel = scene.Create("newsPanel");
      panel.SetActive(false);
      const auto label = [&](const char* name) -> engine::Label& {
        engine::Label& made = scene.Create(name, &panel).Add<engine::Label>();
        made.text = std::string("scene's ") + name;
        return made;
      };
      Oxa_News& news = scene.Create("News").Add<Oxa_News>(host);
      news.OxaNewsLink = text.empty() ? "" : server.Address(text);
      news.imageLink = picture.empty() ? "" : server.Address(picture);
      news.newsPanel = panel;
      news.title = label("title");
      news.newsText = label("newsText");
      news.newsLinkTitle = label("newsLinkTitle");
      news.NewsPic = scene.Create("NewsPic", &panel).Add<engine::RawImage>();
      news.LoadingPic = {"news_loading"};
      news.newsHost = text.empty() ? "" : "news.example.com";
      news.devlogHost = "devlog.example.com";
      news.portalHost = "portal.example.com";
    });
  }
  Oxa_News* news() {
    engine::SceneObject* object = engine.scenes().active()->Find("News");
    return object ? object->Get<Oxa_News>() : nullptr;
  }
  std::string Text(const char* name) {
    return engine.scenes().active()->Find(std::string("newsPanel/") + name)->Get<engine::Label>()->text;
  }
  bool PanelShown() { return engine.scenes().active()->Find("newsPanel")->activeSelf(); }
  bool PictureSet() {
    return engine.scenes().active()->Find("newsPanel/NewsPic")->Get<engine::RawImage>()->pixels != nullptr;
  }
  // Frames go on until `done`; each frame notes the title shown. While no download is out (restarts
  // waiting out their delay) they go on without waiting.
  bool Until(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (!done()) {
      if (std::chrono::steady_clock::now() >= until) return false;
      if (web.inFlight() > 0 && base.results.empty()) base.results.WaitForPost(50ms);
      base.results.Deliver();
      Frames(1);
      if (titles.empty() || titles.back() != Text("title")) titles.push_back(Text("title"));
    }
    return true;
  }
  bool Gone() { return Until([&] { return news() == nullptr; }); }
  // The give-up's log line: how many restarts had been made when the budget was found spent.
  int RestartsAtGiveUp() const {
    for (const std::string& line : logLines)
      if (const auto at = line.find(" after "); at != std::string::npos && line.ends_with(" restarts; giving up"))
        return std::stoi(line.substr(at + 7));
    return -1;
  }
  // Every routine has made both its downloads and every answer has been handed over.
  bool Settled(int requests) {
    const bool settled = Until([&] { return news_.requests == requests && base.results.empty(); });
    Frames(3);
    return settled;
  }

  testing::TestHost base;
  std::vector<std::string> opened;
  DesktopApplication app{[this](std::string_view line) { base.log.emplace_back(line); }, PlatformKind::Desktop,
                         [this](const std::string& address) {
                           opened.push_back(address);
                           return true;
                         }};
  OnlineWebClient web{base.results, WebLimits{}};
  TimedWeb timedWeb{web, engine};
  Host host{app, base.prefs, base.portal, timedWeb, base.vr};
  NewsServer news_;
  LoopbackServer server{[this](httplib::Server& routes, const LoopbackServer&) { news_.Routes(routes); }};
  std::vector<std::string> titles;
};

const char* const kFailedTitle = "Failed Loading News Title...";

TEST_F(NewsPanelTest, NewNewsOpensThePanelAndIsRememberedSoTheSameNewsOnlyFillsIt) {
  LoadPanel();
  ASSERT_TRUE(Until([&] { return PictureSet(); }));
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(host.prefs.GetString(keys::kNewsKey), "k1");
  EXPECT_EQ(Text("title"), "Title");
  EXPECT_EQ(Text("newsText"), "Body");
  EXPECT_EQ(Text("newsLinkTitle"), "Link title");
  EXPECT_EQ(news()->newsLink, "https://example.com/news");
  EXPECT_EQ(news()->retries, 0);
  news()->FollowLink();
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/news"});

  LoadPanel();  // the next start, same news
  ASSERT_TRUE(Until([&] { return PictureSet(); }));
  EXPECT_EQ(Text("title"), "Title");
  EXPECT_FALSE(PanelShown());
}

TEST_F(NewsPanelTest, AnEmptyKeyNeverOpensThePanelOnAFreshDevice) {
  news_.SetBody("|Title|Body|Link title|https://example.com/news");
  LoadPanel();
  ASSERT_TRUE(Until([&] { return PictureSet(); }));
  EXPECT_EQ(Text("title"), "Title");
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(host.prefs.HasKey(keys::kNewsKey));
}

TEST_F(NewsPanelTest, FieldsAfterTheFifthAreIgnoredAndFewerFillWhatTheyHave) {
  news_.SetBody("k|one|two|three|https://example.com/4|five|six");
  LoadPanel();
  ASSERT_TRUE(Until([&] { return PictureSet(); }));
  // All seven pieces are kept, but only the first five are used, so the link is the fifth piece
  // and not the last.
  EXPECT_EQ(news()->newsString.size(), 7u);
  EXPECT_EQ(Text("title"), "one");
  EXPECT_EQ(Text("newsText"), "two");
  EXPECT_EQ(Text("newsLinkTitle"), "three");
  EXPECT_EQ(news()->newsLink, "https://example.com/4");

  news_.SetBody("k2|only a title");
  host.prefs.DeleteAll();
  LoadPanel();
  ASSERT_TRUE(Until([&] { return PictureSet(); }));
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(host.prefs.GetString(keys::kNewsKey), "k2");
  EXPECT_EQ(Text("title"), "only a title");
  EXPECT_EQ(Text("newsText"), "scene's newsText");
  EXPECT_EQ(Text("newsLinkTitle"), "scene's newsLinkTitle");
  EXPECT_EQ(news()->newsLink, "");
  EXPECT_EQ(logLines.back(), "log: news: the news text has 2 of its 5 fields; the rest stay as they were");
}

TEST_F(NewsPanelTest, WithTheNetworkDownTheTwelfthFailureGivesUpAndTheControllerGoes) {
  news_.failAll = true;
  LoadPanel();
  ASSERT_TRUE(Gone());
  // Twelve failed downloads: each of the first eleven starts another routine, and the twelfth
  // finds nothing left to spend.
  EXPECT_EQ(RestartsAtGiveUp(), 11);
  EXPECT_EQ(Text("title"), kFailedTitle);
  EXPECT_EQ(Text("newsLinkTitle"), "Failed Loading Link...");
  EXPECT_EQ(Text("newsText"),
            "Failed Loading News; Even after 10 tries, still can't fetch news from news.example.com. Please check your "
            "internet connection or give this game access to internet. If problem remains, You can always visit game's "
            "devlog at devlog.example.com or portal.example.com to get the latest news!");
  EXPECT_FALSE(PictureSet());
  EXPECT_FALSE(PanelShown());
}

// The budget and the order stay, but a restart waits 0.25 s, doubling to 2 s: a failing server is asked a
// few times a second at most, not again and again at once.
TEST_F(NewsPanelTest, RestartsWaitAShortDelayThatGrowsSoAFailingServerIsAskedAFewTimesASecond) {
  news_.failAll = true;
  LoadPanel();
  ASSERT_TRUE(Gone());
  EXPECT_EQ(RestartsAtGiveUp(), 11);
  const std::vector<double>& asked = timedWeb.askedAt;
  ASSERT_GE(asked.size(), 3u);
  for (const double from : asked) {
    const auto within = std::count_if(asked.begin(), asked.end(), [&](double at) { return at >= from && at < from + 1; });
    EXPECT_LE(within, 8) << "downloads asked for within a second from " << from << " s";
  }
  EXPECT_GE(asked[2] - asked[0], 0.25) << "the first restart's text after its delay";
  EXPECT_GE(asked.back() - asked.front(), 2.0) << "the later restarts wait longer, up to 2 s";
}

TEST_F(NewsPanelTest, ATextThatArrivesIsShownUntilFailingPicturesSpendTheBudget) {
  // The server has no route for this picture, so the text arrives each time while the picture
  // always fails.
  LoadPanel("/news.txt", "/no-such-picture.png");
  ASSERT_TRUE(Gone());
  EXPECT_EQ(titles.back(), kFailedTitle);
  EXPECT_NE(std::find(titles.begin(), titles.end(), "Title"), titles.end()) << "the news before the failure texts";
  EXPECT_TRUE(PanelShown()) << "the news was new";
}

TEST_F(NewsPanelTest, RetriesAreNeverResetSoAfterAReloadSixMoreFailuresAreRetriedAndTheSeventhGivesUp) {
  news_.failuresLeft = 5;
  LoadPanel();
  // One routine at first and one more per failure, each with its two downloads.
  ASSERT_TRUE(Settled(12));
  EXPECT_EQ(news()->retries, 5);
  EXPECT_EQ(Text("title"), "Title");
  EXPECT_TRUE(PictureSet());

  news_.failAll = true;
  news()->Reload();
  // Read without a frame in between, so Reload itself must put up the loading texts and drop the
  // old picture.
  EXPECT_EQ(Text("title"), "Loading News Title...");
  EXPECT_EQ(Text("newsText"), "Loading News, Please wait...");
  EXPECT_EQ(Text("newsLinkTitle"), "Loading News Link...");
  const engine::RawImage& picture = *engine.scenes().active()->Find("newsPanel/NewsPic")->Get<engine::RawImage>();
  EXPECT_EQ(picture.picture.name, "news_loading");
  EXPECT_FALSE(picture.pixels);
  ASSERT_TRUE(Gone());
  // The 5 restarts from before the reload still count: six more bring them to 11, and the seventh
  // failure gives up.
  EXPECT_EQ(RestartsAtGiveUp(), 11);
  EXPECT_EQ(Text("title"), kFailedTitle);
}

// With no addresses in the scene the news comes from the portal the game talks to, and its host is
// the one the failure text names; offline there is none to fetch and the failure texts show at once.
TEST_F(NewsPanelTest, WithoutAddressesTheNewsComesFromThePortalOrOfflineFailsAtOnce) {
  base.portal.SetNews(PortalNews{server.Address("/news.txt"), server.Address("/picture.png"), "portal.test"});
  LoadPanel("", "");
  ASSERT_TRUE(Until([&] { return PictureSet(); }));
  EXPECT_EQ(Text("title"), "Title");
  EXPECT_EQ(news()->OxaNewsLink, server.Address("/news.txt"));
  EXPECT_EQ(news()->newsHost, "portal.test");

  base.portal.SetNews(std::nullopt);
  LoadPanel("", "");
  ASSERT_TRUE(Gone());
  EXPECT_EQ(news_.requests, 2) << "nothing more asked of any server";
  EXPECT_EQ(Text("title"), kFailedTitle);
  EXPECT_NE(Text("newsText").find("can't fetch news from the game's portal."), std::string::npos) << Text("newsText");
}

// A news file saved by an editor ends in a line end; it is no part of the link or of any field.
TEST_F(NewsPanelTest, LineEndsAroundTheFieldsAreTrimmedSoTheLinkOpens) {
  news_.SetBody("k1\r\n|Title\n|Body|Link title|https://example.com/news\r\n");
  LoadPanel();
  ASSERT_TRUE(Until([&] { return PictureSet(); }));
  EXPECT_EQ(host.prefs.GetString(keys::kNewsKey), "k1");
  EXPECT_EQ(Text("title"), "Title");
  EXPECT_EQ(news()->newsLink, "https://example.com/news");
  news()->FollowLink();
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/news"});
}

TEST_F(NewsPanelTest, TheLinkOpensOnlyWebAddressesAndNothingBeforeANewsTextArrived) {
  news_.failAll = true;
  LoadPanel();
  // No result has been handed over yet, so there is no link to follow.
  news()->FollowLink();
  EXPECT_TRUE(opened.empty());
  news_.failAll = false;
  for (const char* link : {"javascript:alert(1)", "file:///etc/passwd"}) {
    news_.SetBody(std::string("k|T|B|L|") + link);
    LoadPanel();
    ASSERT_TRUE(Until([&] { return PictureSet(); }));
    // The link is kept as it came; it is turned down only when followed, and that leaves a line in
    // the log.
    EXPECT_EQ(news()->newsLink, link);
    news()->FollowLink();
    EXPECT_TRUE(opened.empty()) << link;
    EXPECT_NE(base.log.back().find("refused to open"), std::string::npos) << base.log.back();
  }
}

}  // namespace
}  // namespace murk
