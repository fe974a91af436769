// The menu on the game's HTTP portal client while the portal is broken in each of the ways the
// client must survive: every check ends in the menu's own failure notice within the timeout, with
// frames going on all the while and the busy indicator up until then.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/ui/Button.h"
#include "platform/Host.h"
#include "platform/TempFolder.h"
#include "platform/portal/http/HttpPortal.h"
#include "scenes/MenuScene.h"
#include "scenes/SceneAssets.h"
#include "support/EngineFixture.h"
#include "support/PortalFaults.h"
#include "support/TestHost.h"

namespace murk::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using ::testing::ElementsAre;

class MenuPortalFaultTest : public EngineFixture, public ::testing::WithParamInterface<std::size_t> {
 protected:
  void SetUp() override {
    const PortalFault& fault = PortalFaults()[GetParam()];
    if (fault.server) server_ = fault.server(folder_.path());
    base_.prefs.SetString(kPortalSessionKey, std::string(64, 'a'));  // so that every check is sent
    portal_ = std::make_unique<HttpPortal>(PortalFaultAddress(server_.get()), base_.prefs, base_.notifications,
                                           base_.results, nullptr, ShortPortalLimits());
    host_ = std::make_unique<Host>(Host{base_.app, base_.prefs, *portal_, base_.web, base_.vr});
    Load([this](engine::Scene& scene) { BuildMenuScene(scene, *host_, assets_, {}, {}, std::make_shared<GameVisit>()); }, "Menu");
  }
  void TearDown() override {
    EngineFixture::TearDown();
    portal_.reset();
  }
  bool Busy() { return engine.scenes().active()->Find("loadingPortal")->activeSelf(); }
  // Frames of the game (results first, as the game's own frame does) until a notice comes; how long
  // that took on the wall clock. The indicator must stay up on every frame before it.
  Clock::duration UntilANotice() {
    const auto start = Clock::now();
    while (base_.notices.empty() && Clock::now() - start < 20s) {
      EXPECT_TRUE(Busy()) << "the indicator is up while the menu waits";
      base_.results.WaitForPost(5ms);
      base_.Deliver();
      Frames(1);
    }
    return Clock::now() - start;
  }
  const Clock::duration kWithin = ShortPortalLimits().requestTimeout + 1500ms;

  TempFolder folder_;
  std::unique_ptr<LoopbackServer> server_;
  TestHost base_;
  SceneAssets assets_{MURK_SOURCE_DIR};
  std::unique_ptr<HttpPortal> portal_;
  std::unique_ptr<Host> host_;
};

TEST_P(MenuPortalFaultTest, TheUserCheckAndASyncEachEndInTheirWarningWithinTheTimeout) {
  Frames(121);  // past the check's two seconds: it is out
  EXPECT_LT(UntilANotice(), kWithin);
  EXPECT_THAT(base_.notices, ElementsAre("[warning] You're not signed in!"));
  EXPECT_FALSE(Busy());
  EXPECT_THAT(base_.log, ElementsAre("Session Check Failed"));

  base_.notices.clear();
  ASSERT_TRUE(engine.scenes().active()->Find("MenuCanvas/accountPanel/syncButton")->Get<engine::Button>()->Click());
  EXPECT_LT(UntilANotice(), kWithin);
  EXPECT_THAT(base_.notices, ElementsAre("[warning] Can't sync... You're not signed in!"));
  EXPECT_FALSE(Busy());
}

INSTANTIATE_TEST_SUITE_P(Faults, MenuPortalFaultTest, ::testing::Range<std::size_t>(0, PortalFaults().size()),
                         PortalFaultName);

}  // namespace
}  // namespace murk::testing
