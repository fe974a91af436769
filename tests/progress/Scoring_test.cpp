/*
 * Follows a win from the time left to the stored best, the portal's score table and the win
 * trophies. ScoreFor turns time into points, and StoreAndSubmitScore stores a new best at once and
 * asks the portal. The portal's answers arrive only with Deliver, so log lines and notices are
 * checked after it. The portal's mode decides whether things are uploaded, deferred or reported as
 * failed.
 */
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "progress/Scoring.h"
#include "progress/TrophyAwards.h"
#include "support/TestHost.h"

namespace {

using ::testing::ElementsAre;
using murk::LocalPortal;

TEST(ScoreForTest, CeilingOfTheSinglePrecisionProduct) {
  struct Case {
    float timeLeft;
    float factor;
    int score;
  };
  // A product that is already whole stays as it is: 150.5 * 700 = 105350. Any fraction goes up, so
  // 45.1234 * 1700, about 76709.8, gives 76710, and 0.0001 * 2000 = 0.2 gives 1.
  for (const Case& c : {Case{150.5f, 700, 105350}, Case{150.5f, 600, 90300}, Case{45.1234f, 1700, 76710},
                        Case{0.0001f, 2000, 1}, Case{300, 2000, 600000}}) {
    EXPECT_EQ(murk::ScoreFor(c.timeLeft, c.factor), c.score) << c.timeLeft << " x " << c.factor;
  }
}

TEST(ScoreForTest, AnAbsurdTimeLeftGivesTheHighestScoreNotANegativeOne) {
  // The product is 6e12, far beyond a 32-bit int. Converting such a float directly is undefined in
  // C++, so the result has to be limited first.
  EXPECT_EQ(murk::ScoreFor(3e9f, 2000), 2147483647);
  EXPECT_EQ(murk::ScoreFor(std::numeric_limits<float>::infinity(), 700), 2147483647);
  // NaN is neither above nor below any limit, so it needs a result of its own, which is 0.
  EXPECT_EQ(murk::ScoreFor(std::numeric_limits<float>::quiet_NaN(), 700), 0);
}

class StoreAndSubmitTest : public ::testing::Test {
 protected:
  // Submits and then delivers the answers, as a test needs both before it can look at the log and
  // notices.
  void Win(int score, float timeLeft, const murk::ModeScoring& mode = murk::kNormalScoring) {
    murk::StoreAndSubmitScore(test.host, mode, score, timeLeft, warning);
    test.Deliver();
  }
  murk::testing::TestHost test;
  engine::Picture warning{"warning"};
};

TEST_F(StoreAndSubmitTest, NewBestSignedInGoesToTheModesTable) {
  test.portal.SetMode(LocalPortal::Mode::SignedIn);
  // 100 seconds left is below the first trophy limit of 180, so only score messages appear in the
  // log and notices.
  Win(1000, 100);
  Win(2000, 100, murk::kDeafScoring);
  EXPECT_EQ(test.prefs.GetInt("HS"), 1000);
  EXPECT_EQ(test.prefs.GetInt("HSDeafmode"), 2000);
  ASSERT_EQ(test.portal.scores().size(), 2u);
  EXPECT_EQ(test.portal.scores()[0].table, 0);
  EXPECT_EQ(test.portal.scores()[0].text, "1000");
  EXPECT_EQ(test.portal.scores()[0].extraData, "");
  EXPECT_EQ(test.portal.scores()[1].table, 583379);
  EXPECT_THAT(test.log, ElementsAre("Session True", "Score Add Successful.", "Session True", "Score Add Successful."));
  EXPECT_THAT(test.notices, ElementsAre(murk::kScoreUploadedText, murk::kScoreUploadedText));
}

TEST_F(StoreAndSubmitTest, BestIsStoredBeforeThePortalAnswers) {
  // Calls the function directly instead of Win, because Win would deliver the answers and hide the
  // order being checked.
  murk::StoreAndSubmitScore(test.host, murk::kNormalScoring, 500, 10, warning);
  EXPECT_EQ(test.prefs.GetInt("HS"), 500);
  EXPECT_TRUE(test.log.empty());
}

TEST_F(StoreAndSubmitTest, EqualScoreIsNotABest) {
  test.prefs.SetInt("HS", 700);
  // Here the session check itself succeeds but says no, which logs "Session False". In the
  // SignedOut mode the check fails instead.
  test.portal.SetMode(LocalPortal::Mode::SignedInFalse);
  Win(700, 10);
  EXPECT_TRUE(test.portal.scores().empty());
  EXPECT_THAT(test.log, ElementsAre("Session False"));
  EXPECT_THAT(test.notices, ElementsAre(murk::kOnlyHighestText));

  test.notices.clear();
  test.portal.SetMode(LocalPortal::Mode::SignedOut);
  Win(700, 10);
  EXPECT_TRUE(test.notices.empty()) << "not signed in, not a best: nothing to say about the score";
}

TEST_F(StoreAndSubmitTest, SignedOutNewBestIsDeferredWithItsTrophies) {
  // 300 seconds passes all three limits, 180, 240 and 269, hence three trophy notices after the
  // one for the score. No mode is set, and the default behaves as signed out.
  Win(900000, 300);
  EXPECT_THAT(test.log, ElementsAre("Session Check Failed"));
  EXPECT_THAT(test.notices, ElementsAre(murk::kNewBestDeferredText, murk::kTrophyDeferredText,
                                        murk::kTrophyDeferredText, murk::kTrophyDeferredText));
  for (const char* flag : {"LightSleep", "Nap", "Snooze"}) EXPECT_EQ(test.prefs.GetInt(flag), 1) << flag;
}

TEST_F(StoreAndSubmitTest, FailingUploadWarnsAndLeavesWinFlagsUnset) {
  test.portal.SetMode(LocalPortal::Mode::Failing);
  // 250 seconds passes 180 and 240 but not 269, so two trophies are tried and two warnings follow
  // the one for the score. Their flags stay 0, unlike those of deferred trophies, which are set to
  // 1.
  Win(5000, 250);
  EXPECT_THAT(test.log, ElementsAre("Session True", "Score Add Failed.", "Something went wrong", "Something went wrong"));
  EXPECT_THAT(test.notices, ElementsAre("[warning] " + std::string(murk::kScoreFailedText),
                                        "[warning] " + std::string(murk::kTrophyFailedText),
                                        "[warning] " + std::string(murk::kTrophyFailedText)));
  EXPECT_EQ(test.prefs.GetInt("LightSleep"), 0);
  EXPECT_EQ(test.prefs.GetInt("Nap"), 0);
}

TEST_F(StoreAndSubmitTest, WinTrophyThresholdsAreInclusive) {
  struct Case {
    float timeLeft;
    std::vector<int> unlocked;
  };
  // Each limit is tried at its exact value and just below it: 179.9 gives nothing and 180 the
  // first trophy, 268.9 gives two and 269 all three. A longer time earns the lower trophies as
  // well.
  for (const Case& c : {Case{179.9f, {}}, Case{180, {107620}}, Case{240, {107620, 107621}},
                        Case{268.9f, {107620, 107621}}, Case{269, {107620, 107621, 107636}},
                        Case{300, {107620, 107621, 107636}}}) {
    // A new host for each case keeps the flags and unlocks of one case out of the next.
    murk::testing::TestHost fresh;
    fresh.portal.SetMode(LocalPortal::Mode::SignedIn);
    murk::StoreAndSubmitScore(fresh.host, murk::kNormalScoring, 1, c.timeLeft, warning);
    fresh.Deliver();
    EXPECT_EQ(fresh.portal.unlocked(), c.unlocked) << c.timeLeft;
  }
}

}  // namespace
