/*
 * Checks the trophies earned by counting events: creature encounters survived and countdowns lost.
 * Each call raises a stored counter, and reaching a limit unlocks a trophy whose own stored flag
 * then marks it as earned. The portal records the unlock within the call, but its log line and
 * notice come only with Deliver.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "progress/TrophyAwards.h"
#include "support/TestHost.h"

namespace {

using ::testing::ElementsAre;
using murk::LocalPortal;

class TrophyAwardsTest : public ::testing::Test {
 protected:
  murk::testing::TestHost test;
  engine::Picture warning{"warning"};
};

TEST_F(TrophyAwardsTest, SightingTrophiesAtTheTenthFiftiethHundredthAndThousandth) {
  struct Case {
    int before;
    std::vector<int> unlocked;
  };
  // The count goes up before it is compared, so a stored 9 becomes 10 and unlocks the first
  // trophy. Every limit already reached is checked, not just the newest: a fresh host going from
  // 49 to 50 gets both the tenth and the fiftieth.
  for (const Case& c : {Case{8, {}}, Case{9, {107623}}, Case{49, {107623, 107624}},
                        Case{99, {107623, 107624, 107625}}, Case{998, {107623, 107624, 107625}},
                        Case{999, {107623, 107624, 107625, 107635}}}) {
    murk::testing::TestHost fresh;
    fresh.portal.SetMode(LocalPortal::Mode::SignedIn);
    fresh.prefs.SetInt("FriendSeen", c.before);
    murk::CountSurvivedEncounter(fresh.host, true, warning);
    EXPECT_EQ(fresh.prefs.GetInt("FriendSeen"), c.before + 1);
    EXPECT_EQ(fresh.portal.unlocked(), c.unlocked) << "after " << c.before;
  }
}

TEST_F(TrophyAwardsTest, CountdownLossCountsThenMazedThenNoobAtAHundred) {
  test.portal.SetMode(LocalPortal::Mode::SignedIn);
  // The first loss brings the count to 99 and unlocks only 107622, which any countdown loss earns.
  // The second brings it to 100 and adds 107637.
  test.prefs.SetInt("Lost", 98);
  murk::CountCountdownLoss(test.host, true, warning);
  EXPECT_EQ(test.portal.unlocked(), std::vector<int>{107622});
  murk::CountCountdownLoss(test.host, true, warning);
  EXPECT_EQ(test.prefs.GetInt("Lost"), 100);
  EXPECT_EQ(test.portal.unlocked(), (std::vector<int>{107622, 107637})) << "Mazed is earned already";
}

TEST_F(TrophyAwardsTest, NotConnectedDefersAndSetsTheFlag) {
  test.portal.SetMode(LocalPortal::Mode::SignedIn);
  // The false argument alone defers the unlock: the portal here is signed in and would have
  // accepted it.
  murk::UnlockOrDefer(test.host, murk::trophies::kCheckingView, false, warning);
  test.Deliver();
  EXPECT_EQ(test.prefs.GetInt("CheckingView"), 1);
  EXPECT_TRUE(test.portal.unlocked().empty());
  EXPECT_THAT(test.notices, ElementsAre(murk::kTrophyDeferredText));
}

TEST_F(TrophyAwardsTest, ResultsArriveLaterAndKeepTheFlagEitherWay) {
  test.portal.SetMode(LocalPortal::Mode::Failing);
  murk::UnlockOrDefer(test.host, murk::trophies::kMazed, true, warning);
  EXPECT_TRUE(test.log.empty()) << "never inside the call";
  test.Deliver();
  // The flag is set even though the upload failed. The win trophies in StoreAndSubmitScore differ:
  // after a failed upload their flags stay 0.
  EXPECT_EQ(test.prefs.GetInt("Mazed"), 1);
  EXPECT_THAT(test.log, ElementsAre("Something went wrong"));
  EXPECT_THAT(test.notices, ElementsAre("[warning] " + std::string(murk::kTrophyFailedText)));
}

TEST_F(TrophyAwardsTest, AFlagOtherThanOneIsNotEarned) {
  test.portal.SetMode(LocalPortal::Mode::SignedIn);
  // Only exactly 1 counts as earned, so with a stored 2 the trophy is sent again and the flag is
  // put right. The loss count is only 1 here, so no second trophy adds to the log.
  test.prefs.SetInt("Mazed", 2);
  murk::CountCountdownLoss(test.host, true, warning);
  test.Deliver();
  EXPECT_EQ(test.prefs.GetInt("Mazed"), 1);
  EXPECT_THAT(test.log, ElementsAre("Success!"));
  EXPECT_THAT(test.notices, ElementsAre(murk::kTrophyUploadedText));
}

}  // namespace
