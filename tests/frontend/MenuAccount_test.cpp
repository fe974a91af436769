/*
 * Drives the menu's account column against an in-memory portal and checks the notices, log lines,
 * scores and trophies that result. Requests are answered only when a test calls Deliver, so a test
 * can look at the state between question and answer, or replace the scene in that gap. Opening the
 * menu starts a user check that asks the portal after two seconds. Most tests let it finish and
 * clear its messages first, so that what they read comes from their own clicks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "frontend/FrontendFixture.h"
#include "frontend/Menu.h"
#include "progress/Keys.h"

namespace murk::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// The lines the portal logs when a window opens; the tests tell an opened window by them, as
// nothing else here shows it.
constexpr const char* kTrophyWindow = "portal: the trophy window opens";
constexpr const char* kTableWindow = "portal: the score table window opens";

class MenuAccountTest : public FrontendFixture {
 protected:
  Menu& menu() { return Part<Menu>("Menu"); }
  bool busy() { return Object("loadingPortal").activeSelf(); }
  // Button::Click reports whether the press was taken, so a missing effect isn't mistaken for a
  // disabled control. The ASSERT ends this helper only, and the calling test goes on.
  void Click(const std::string& control) {
    ASSERT_TRUE(Part<engine::Button>("MenuCanvas/accountPanel/" + control).Click()) << control;
  }
  // The menu open past its user check, with what it said forgotten.
  void OpenMenuPastItsCheck() {
    // The order matters: 2.1 seconds are 126 frames, past the check's two seconds (120), so the
    // portal has been asked and Deliver can answer. Clearing any earlier would leave the check's
    // own notice and log line among those the tests compare.
    LoadMenu();
    Seconds(2.1);
    base.Deliver();
    base.notices.clear();
    base.log.clear();
  }
  // Table numbers in the order the scores were sent.
  std::vector<int> ScoreTables() const {
    std::vector<int> tables;
    for (const LocalPortal::Score& score : base.portal.scores()) tables.push_back(score.table);
    return tables;
  }
};

TEST_F(MenuAccountTest, SignedOutTheIndicatorShowsTwoSecondsThenTheWarning) {
  LoadMenu();
  // 117 frames, just short of the two seconds, so Deliver has no answer to give yet. The 0.1
  // seconds below add 6 more and take the check past its 120th frame.
  Seconds(1.95);
  base.Deliver();
  EXPECT_TRUE(busy());
  EXPECT_THAT(base.notices, IsEmpty()) << "the portal is asked only after two seconds";
  Seconds(0.1);
  EXPECT_TRUE(busy()) << "the answer comes in a later frame";
  base.Deliver();
  EXPECT_FALSE(busy());
  EXPECT_THAT(base.notices, ElementsAre("[warning] You're not signed in!"));
  EXPECT_THAT(base.log, Contains("Session Check Failed"));
}

// Told once a visit of the game, not at every menu; told again once a check has found the player
// signed in (and signed out since).
TEST_F(MenuAccountTest, TheNotSignedInNoticeIsShownOnceAVisit) {
  // Clears the notices first and returns a copy of them, so each result holds that one menu's
  // notices. Every call loads a new menu with the fixture's same `visit`, which carries what has
  // already been told from menu to menu.
  const auto visitTheMenu = [&] {
    base.notices.clear();
    LoadMenu();
    Seconds(2.1);
    base.Deliver();
    Frames(1);
    return base.notices;
  };
  EXPECT_THAT(visitTheMenu(), ElementsAre("[warning] You're not signed in!"));
  EXPECT_THAT(visitTheMenu(), IsEmpty());
  EXPECT_THAT(base.log, Contains("Session Check Failed")) << "the check itself runs at every menu";
  // Being found signed in ends the silence: the signed-out warning after it is shown again within
  // the same visit.
  base.portal.SetMode(LocalPortal::Mode::SignedIn);
  EXPECT_THAT(visitTheMenu(), ElementsAre("You are signed in!"));
  base.portal.SetMode(LocalPortal::Mode::SignedOut);
  EXPECT_THAT(visitTheMenu(), ElementsAre("[warning] You're not signed in!"));
  visit = std::make_shared<GameVisit>();  // the game's next visit
  base.notices.clear();
  EXPECT_THAT(visitTheMenu(), ElementsAre("[warning] You're not signed in!"));
}

// Never over a dialog (the calibration, a panel, a portal window): held until none is shown; and
// never over another scene once the menu has gone.
TEST_F(MenuAccountTest, TheNotSignedInNoticeWaitsForTheDialogsAndIsDroppedWithTheMenu) {
  LoadMenu();
  engine::SceneObject& statistics = Object("MenuCanvas/statisticsPanel");
  // Opened before the check is answered, so the notice falls due while a dialog is up. It must
  // stay held over several frames, then appear in the first frame after the dialog closes.
  statistics.SetActive(true);
  Seconds(2.1);
  base.Deliver();
  Frames(3);
  EXPECT_THAT(base.notices, IsEmpty());
  statistics.SetActive(false);
  Frames(1);
  EXPECT_THAT(base.notices, ElementsAre("[warning] You're not signed in!"));

  // A new visit is needed here: the old one has already shown its notice, so none would come and
  // the check below would prove nothing.
  visit = std::make_shared<GameVisit>();
  base.notices.clear();
  LoadMenu();
  Seconds(2.1);  // asked; the answer comes after a run has started
  Load([](engine::Scene& scene) { scene.Create("Intro"); });
  base.Deliver();
  Frames(3);
  EXPECT_THAT(base.notices, IsEmpty());
}

// No Deliver is called: the label follows the portal's state within a frame and doesn't wait for
// the user check.
TEST_F(MenuAccountTest, TheAccountColumnSaysWhoIsSignedIn) {
  LoadMenu();
  Frames(1);
  EXPECT_EQ(Part<engine::Label>("MenuCanvas/accountPanel/accountState").text, "Not signed in");
  base.portal.SetMode(LocalPortal::Mode::SignedIn);
  Frames(1);
  EXPECT_EQ(Part<engine::Label>("MenuCanvas/accountPanel/accountState").text, "Signed in as Tester");
}

TEST_F(MenuAccountTest, EachEnableChecksTheUserAgain) {
  // In this mode the session check logs "Session False", yet the player still counts as signed in.
  base.portal.SetMode(LocalPortal::Mode::SignedInFalse);
  OpenMenuPastItsCheck();
  // Switching the menu off and on starts a new check with its own two seconds of waiting; the
  // indicator is up again at once.
  menu().SetEnabled(false);
  menu().SetEnabled(true);
  EXPECT_TRUE(busy());
  Seconds(2.1);
  base.Deliver();
  EXPECT_THAT(base.notices, ElementsAre("You are signed in!"));
  EXPECT_THAT(base.log, ElementsAre("Session False"));
  EXPECT_FALSE(busy());
}

// The trophies need a signed-in player and stop at a warning. The score tables can be viewed by
// anyone, so their window opens and the notice only invites the player to sign in.
TEST_F(MenuAccountTest, SignedOutTheTrophiesWarnAndOpenNothingWhileTheTablesOpenAnyway) {
  OpenMenuPastItsCheck();
  Click("trophiesButton");
  Click("leaderboardsButton");
  EXPECT_THAT(base.notices, IsEmpty()) << "answers come in a later frame";
  base.Deliver();
  EXPECT_THAT(base.notices, ElementsAre("[warning] You must be signed in to show your trophies...",
                                        "Sign in to upload your high score to the scoreboard!"));
  EXPECT_THAT(base.log, Not(Contains(kTrophyWindow)));
  EXPECT_THAT(base.log, Contains(kTableWindow));
}

TEST_F(MenuAccountTest, SignedInTheWindowsOpenWithoutANotice) {
  base.portal.SetMode(LocalPortal::Mode::SignedIn);
  OpenMenuPastItsCheck();
  Click("trophiesButton");
  Click("leaderboardsButton");
  // Clicked last but logged first: the sign-in window opens on the click itself, while the other
  // two wait for a session answer from Deliver.
  Click("signInButton");
  base.Deliver();
  EXPECT_THAT(base.notices, IsEmpty());
  EXPECT_THAT(base.log, ElementsAre("portal: the sign-in window opens", "Session True", kTrophyWindow, "Session True",
                                    kTableWindow));
}

// The answers come after a run has started: the windows the menu asked for would open in the run
// (or in "VR Setup", under the headset), so they are not opened.
TEST_F(MenuAccountTest, AWindowAskedForByAMenuThatHasGoneIsNotOpened) {
  // Signed out is tried as well because the score tables would open then too.
  for (const LocalPortal::Mode mode : {LocalPortal::Mode::SignedIn, LocalPortal::Mode::SignedOut}) {
    base.portal.SetMode(mode);
    OpenMenuPastItsCheck();
    Click("trophiesButton");
    Click("leaderboardsButton");
    // The scene is replaced between the clicks and their answers, so both answers find their menu
    // gone.
    Load([](engine::Scene& scene) { scene.Create("Run"); }, "VR Setup");
    base.Deliver();
    EXPECT_THAT(base.log, Not(Contains(kTrophyWindow)));
    EXPECT_THAT(base.log, Not(Contains(kTableWindow)));
    EXPECT_THAT(base.log, Contains("portal: the menu that asked for the trophies window has gone; it is not opened"));
    EXPECT_THAT(base.log, Contains("portal: the menu that asked for the score tables window has gone; it is not opened"));
    EXPECT_THAT(base.notices, IsEmpty()) << "nor any notice of the menu's over the run";
  }
}

TEST_F(MenuAccountTest, SyncSendsTheBestScoreThenTheEarnedTrophiesInTheSyncOrder) {
  base.portal.SetMode(LocalPortal::Mode::SignedIn);
  OpenMenuPastItsCheck();
  base.prefs.SetInt("Mazed", 1);
  base.prefs.SetInt("Nap", 1);
  base.prefs.SetInt("Snooze", 2);  // only 1 counts as earned
  Click("syncButton");
  EXPECT_TRUE(busy());
  base.Deliver();
  EXPECT_FALSE(busy());
  ASSERT_EQ(base.portal.scores().size(), 1u);
  // No best score is stored, and the sync sends 0 rather than leaving the score out.
  EXPECT_EQ(base.portal.scores()[0].value, 0);
  EXPECT_EQ(base.portal.scores()[0].text, "0");
  EXPECT_EQ(base.portal.scores()[0].table, 0);
  EXPECT_EQ(base.portal.scores()[0].extraData, "");
  EXPECT_THAT(base.portal.unlocked(), ElementsAre(107621, 107622));
  EXPECT_THAT(base.notices, ElementsAre("Syncing started...", "Your Score is uploaded successfully!"));
  // One line for the session, one for the score and one for each of the two trophies. The trophies
  // succeed without a notice of their own.
  EXPECT_THAT(base.log, ElementsAre("Session True", "Score Add Successful.", "Success!", "Success!"));
}

TEST_F(MenuAccountTest, SyncWithAnEmptyStoreSendsAScoreOfNothingAndNoTrophy) {
  base.portal.SetMode(LocalPortal::Mode::SignedInFalse);
  OpenMenuPastItsCheck();
  // Empties the store after the menu has opened, so nothing the menu may have written there
  // counts.
  base.prefs.DeleteAll();
  Click("syncButton");
  base.Deliver();
  EXPECT_THAT(ScoreTables(), ElementsAre(0));
  EXPECT_EQ(base.portal.scores()[0].value, 0);
  EXPECT_THAT(base.portal.unlocked(), IsEmpty());
}

TEST_F(MenuAccountTest, SyncAlsoSendsADeafBestToItsOwnTable) {
  base.portal.SetMode(LocalPortal::Mode::SignedIn);
  OpenMenuPastItsCheck();
  base.prefs.SetInt(keys::kBestScore, 1200);
  base.prefs.SetInt(keys::kBestScoreDeaf, 3400);
  // Set in the order the sync sends them, so flags and numbers below pair by position: "Mazed" is
  // second and gives 107621, "Nap" is ninth and gives 107622, the same two as in the earlier test.
  for (const char* flag : {"NOOB", "Mazed", "AddictedToFriendship", "LeaveMeALONE", "ItsMeAgain", "NotJustNoises",
                           "CheckingView", "Snooze", "Nap", "LightSleep"})
    base.prefs.SetInt(flag, 1);
  Click("syncButton");
  base.Deliver();
  // The second table gets a score only when a deaf best is stored; with an empty store just table
  // 0 is sent to.
  EXPECT_THAT(ScoreTables(), ElementsAre(0, 583379));
  EXPECT_EQ(base.portal.scores()[0].value, 1200);
  EXPECT_EQ(base.portal.scores()[1].text, "3400");
  EXPECT_THAT(base.portal.unlocked(),
              ElementsAre(107620, 107621, 107636, 107626, 107623, 107624, 107625, 107635, 107622, 107637));
}

TEST_F(MenuAccountTest, ASyncSignedOutSendsNothing) {
  OpenMenuPastItsCheck();
  base.prefs.SetInt("Nap", 1);
  Click("syncButton");
  base.Deliver();
  EXPECT_FALSE(busy());
  // "Syncing started..." is missing because it comes only once the session check has passed.
  EXPECT_THAT(base.notices, ElementsAre("[warning] Can't sync... You're not signed in!"));
  EXPECT_THAT(base.log, ElementsAre("Session Check Failed"));
  EXPECT_THAT(base.portal.scores(), IsEmpty());
}

TEST_F(MenuAccountTest, FailedUploadsOfASyncAreEachReportedAndTheFlagsStay) {
  base.portal.SetMode(LocalPortal::Mode::Failing);
  OpenMenuPastItsCheck();
  base.prefs.SetInt("Nap", 1);
  base.prefs.SetInt("NOOB", 1);
  Click("syncButton");
  base.Deliver();
  // The session itself passes in this mode and only the uploads fail. A failed score doesn't stop
  // the trophies: one score and two trophies give three warnings.
  EXPECT_THAT(base.notices, ElementsAre("Syncing started...", "[warning] There was a problem while uploading your score...",
                                        "[warning] There was a problem while uploading your achievement...",
                                        "[warning] There was a problem while uploading your achievement..."));
  EXPECT_THAT(base.log, ElementsAre("Session True", "Score Add Failed.", "Something went wrong", "Something went wrong"));
  // The flags still read 1, so they count as earned at the next sync.
  EXPECT_EQ(base.prefs.GetInt("Nap"), 1);
  EXPECT_EQ(base.prefs.GetInt("NOOB"), 1);
}

// A sync pressed while the user check waits: the first answer hides the indicator, and each check
// keeps its own handler.
TEST_F(MenuAccountTest, OverlappingChecksEachAnswerAndTheFirstHidesTheIndicator) {
  base.portal.SetMode(LocalPortal::Mode::SignedIn);
  LoadMenu();
  // One second in, the menu's own check has not asked yet, so the first Deliver answers only the
  // sync. The check asks at two seconds, and the second Deliver, at 2.1, answers it.
  Seconds(1);
  Click("syncButton");
  base.Deliver();
  EXPECT_FALSE(busy()) << "the sync's answer came first";
  EXPECT_THAT(base.notices, ElementsAre("Syncing started...", "Your Score is uploaded successfully!"));
  Seconds(1.1);
  base.Deliver();
  EXPECT_FALSE(busy());
  EXPECT_THAT(base.notices, Contains("You are signed in!"));
}

// Unlike the windows and the check's notice, which are dropped with the menu, the answer to a sync
// is still told, so its handler must work without the unloaded scene.
TEST_F(MenuAccountTest, AnAnswerAfterTheMenuIsGoneStillReports) {
  OpenMenuPastItsCheck();
  Click("syncButton");
  engine.scenes().Unload();
  base.Deliver();
  EXPECT_THAT(base.notices, ElementsAre("[warning] Can't sync... You're not signed in!"));
}

}  // namespace
}  // namespace murk::testing
