/*
 * Drives the portal's sign-in, trophy and score-table windows end to end, with a real HTTP client
 * talking to a loopback server that gives canned answers. A `PortalShow...` call on the portal
 * reaches the window code through the opener set in the fixture. Requests then go out over HTTP,
 * and their answers wait in `results` until a test hands them over while frames run. Tests find
 * controls by object name, click or fill them, and compare the label texts with what the server
 * was set to say. The request handlers and the test share a little state under one mutex, so a
 * test must not hold that mutex while it waits for an answer.
 */
#include "frontend/portal/PortalWindows.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/input/InjectedInput.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiRect.h"
#include "platform/KeptRuns.h"
#include "platform/memory/MemoryPrefs.h"
#include "platform/portal/http/HttpPortal.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"
#include "support/Network.h"
#include "support/RecordingCanvas.h"

namespace murk::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The session token that a successful sign-in gets. Tests look for it both in the prefs and in the
// header of the sign-out request.
const std::string kToken(64, 'c');
const std::string kEndedToken(64, 'e');  // a session the portal has ended

const std::string kBrokenToken(64, 'b');  // the portal fails its requests

// Compares the whole header value, scheme included. A request without the header yields an empty
// string and so does not count as ended.
bool Ended(const httplib::Request& request) { return request.get_header_value("Authorization") == "Bearer " + kEndedToken; }

// A portal with one player, "Ada_99", who has unlocked 107621 and holds rank 3 on table 0.
void CannedPortal(httplib::Server& server, const LoopbackServer&) {
  // The password alone decides the answer. The search includes the JSON quotes, so the whole value
  // has to match: "wrong horse" gets the 401.
  server.Post("/v1/sessions", [](const httplib::Request& request, httplib::Response& response) {
    if (request.body.find("\"correct horse\"") == std::string::npos) {
      response.status = 401;
      response.set_content(R"({"error": "wrong name or password"})", "application/json");
      return;
    }
    // The name comes back with a capital whatever was typed. A test that signs in as "ada_99" can
    // thus tell the portal's spelling from the player's.
    response.set_content(R"({"token": ")" + kToken + R"(", "name": "Ada_99", "expires_at": 1})", "application/json");
  });
  // Refuses whatever it is sent, so "name taken" in the window proves that the request got this
  // far, while the window's own refusals read differently.
  server.Post("/v1/accounts", [](const httplib::Request&, httplib::Response& response) {
    response.status = 409;
    response.set_content(R"({"error": "name taken"})", "application/json");
  });
  server.Get("/v1/trophies", [](const httplib::Request& request, httplib::Response& response) {
    // Both bad sessions fail with the same body and differ only in status: 401 for the ended one,
    // 503 for the broken one. The windows have to tell them apart by that. A request with another
    // token, or with none, gets the list below.
    if (Ended(request) || request.get_header_value("Authorization") == "Bearer " + kBrokenToken) {
      response.status = Ended(request) ? 401 : 503;
      response.set_content(R"({"error": "not now"})", "application/json");
      return;
    }
    // 107637 is left out although the fixture's trophy list has it, so the window also has to cope
    // with a trophy the portal does not mention.
    response.set_content(R"({"trophies": [{"id": 107621, "unlocked": true, "unlocked_at": 5},
                                          {"id": 107622, "unlocked": false, "unlocked_at": null}]})",
                         "application/json");
  });
  // No unlock succeeds here, so a callback that reports true would be wrong in these tests.
  server.Post("/v1/trophies", [](const httplib::Request& request, httplib::Response& response) {
    response.status = Ended(request) ? 401 : 500;
    response.set_content(R"({"error": "no"})", "application/json");
  });
  server.Get(R"(/v1/scores/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
    // Tables other than 0 fail without a body. One window can then show a filled table beside one
    // that could not be fetched.
    if (request.matches[1] != "0") {
      response.status = 500;
      return;
    }
    std::string entries;
    // Twelve rows, two more than the window shows. The score text is 1000 minus the rank: rank 1
    // is P1 with 999 and the only verified row, rank 3 is Ada_99 with 997, rank 10 is P10 with
    // 990.
    for (int rank = 1; rank <= 12; ++rank)
      entries += std::string(rank > 1 ? "," : "") + R"({"rank": )" + std::to_string(rank) + R"(, "name": ")" +
                 (rank == 3 ? "Ada_99" : "P" + std::to_string(rank)) + R"(", "value": 1, "text": ")" +
                 std::to_string(1000 - rank) + R"(", "extra_data": "", "set_at": 1, "verified": )" +
                 (rank == 1 ? "true" : "false") + "}";
    // The player's own row repeats rank 3 of the list, so the window has both a row to mark and a
    // rank to state.
    response.set_content(R"({"table": 0, "entries": [)" + entries +
                             R"(], "own": {"rank": 3, "name": "Ada_99", "value": 1, "text": "997", "extra_data": "", "set_at": 1}})",
                         "application/json");
  });
}

// Plays nothing: keeps the replays it is given, and takes only those that begin as a replay file does.
class WatchedRuns : public KeptRuns {
 public:
  void EraseAll() override {}
  bool WatchLast() override { return false; }
  bool WatchBest(std::string_view) override { return false; }
  bool WatchReplay(std::string_view bytes) override {
    // Recorded before the check, so a replay that is refused still counts as handed over.
    watched.emplace_back(bytes);
    // The length is given because the eighth byte is a NUL. Built from the literal alone, the view
    // would stop after the seven letters.
    return bytes.starts_with(std::string_view("MURKRPL\0", 8));
  }
  std::vector<std::string> watched;
};

// Wires the portal, the windows and the loopback server together over a scene with a menu button.
// Each test starts with empty prefs, so nobody is signed in until the test signs in or writes a
// token.
class PortalWindowsTest : public EngineFixture {
 protected:
  PortalWindowsTest()
      : server([this](httplib::Server& routes, const LoopbackServer& loopback) {
          CannedPortal(routes, loopback);
          // The score route registered earlier does not take this path, because its pattern has to
          // match the whole path and ends after the digits.
          routes.Get(R"(/v1/scores/0/P1/replay)", [this](const httplib::Request&, httplib::Response& response) {
            std::lock_guard lock(mutex);
            // An empty `rowReplay` stands for a replay the portal does not have, which lets a test
            // choose between the 404 and a body.
            if (rowReplay.empty()) {
              response.status = 404;
              response.set_content(R"({"error": "no verified replay for this row"})", "application/json");
            } else {
              response.set_content(rowReplay, "application/octet-stream");
            }
          });
          routes.Delete("/v1/session", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex);
            // Handlers run on the server's threads, hence the lock around the list that the test
            // reads later.
            signedOut.push_back(request.get_header_value("Authorization"));
            response.status = 204;
          });
        }),
        portal(server.Address(""), prefs, notifications, results, [this](std::string_view line) { log.emplace_back(line); }),
        windows(engine.scenes(), portal, portal, prefs, {}, Trophies(),
                {{0, "Normal mode"}, {583379, "Deaf and VR modes"}}) {
    windows.WatchRowsWith(&runs);
    // Set once both objects exist, since the portal opens windows and the windows ask the portal.
    // Without it the `PortalShow...` calls would not reach `windows`.
    portal.SetWindowOpener([this](PortalWindowKind window) { windows.Open(window); });
    Load([](engine::Scene& scene) {
      engine::SceneObject& canvas = scene.Create("Canvas");
      canvas.Add<engine::UiRect>(engine::UiRect::Fill());
      canvas.Add<engine::FocusNavigator>();
      // A control that lies under the windows, there to show that an open window keeps the
      // keyboard focus away from the menu.
      scene.Create("menuButton", &canvas).Add<engine::Button>();
    });
  }
  // The order matters: the labels are numbered by it, so 107621 is `trophy0`, 107622 is `trophy1`
  // and 107637 is `trophy2`.
  static std::vector<PortalTrophyText> Trophies() {
    return {{107621, "Nap", "Nap", "Win with 240 s left."},
            {107622, "Mazed", "Mazed", "Lose a run."},
            {107637, "NOOB", "Noob", "Lose 100 runs."}};
  }
  template <class T>
  T& Part(const std::string& name) {
    // The path runs through the open window, so a control of a closed window is not found.
    // Throwing names the missing part in the test's failure instead of dereferencing null.
    engine::SceneObject* found = engine.scenes().active()->Find("Canvas/portalWindow/portalWindowBox/" + name);
    if (!found || !found->Get<T>()) throw std::runtime_error("no " + name);
    return *found->Get<T>();
  }
  std::string Text(const std::string& name) { return Part<engine::Label>(name).text; }
  // Until the window has what the portal said; frames go on meanwhile.
  void Answered(const std::function<bool()>& done) {
    // A frame runs before each check, so what an answer changed has been through an update when
    // `done` looks. `done` should test for something that is not yet so when the wait begins, such
    // as the "Talking to the portal..." text being gone.
    DeliverUntil(results, [&] {
      Frames(1);
      return done();
    });
  }

  // Guards `signedOut` and `rowReplay`, which the request handlers use from the server's threads.
  // Members are destroyed in reverse order, so the server goes before the state its handlers
  // touch, and the windows and the portal go before the queue, prefs and log they were given. Keep
  // this order when adding members.
  std::mutex mutex;
  std::vector<std::string> signedOut;  // the Authorization of each sign-out the portal heard
  // The explicit length of 8 keeps the NUL in the string, as in the check of `WatchReplay`.
  std::string rowReplay = std::string("MURKRPL\0", 8) + "P1's run";  // what the portal keeps of P1's row
  WatchedRuns runs;
  LoopbackServer server;
  MainThreadQueue results;
  Notifications notifications;
  MemoryPrefs prefs;
  std::vector<std::string> log;
  HttpPortal portal;
  PortalWindows windows;
};

TEST_F(PortalWindowsTest, SignInSaysWhatWentWrongInTheWindowAndRemembersOnlyTheToken) {
  portal.PortalShowSignIn();
  Frames(1);
  EXPECT_EQ(windows.OpenWindow(), "sign-in");
  auto& navigator = *engine.scenes().active()->Find("Canvas")->Get<engine::FocusNavigator>();
  ASSERT_NE(navigator.focused(), nullptr);
  EXPECT_EQ(navigator.focused()->object().name(), "portalName") << "the window starts on its name field";
  for (const engine::Part* control : navigator.Focusable())
    EXPECT_NE(control->object().name(), "menuButton") << "the menu under the window takes no keys";

  // Both fields are still empty. The message is there right after the click, with no wait, so the
  // window refuses this itself.
  ASSERT_TRUE(Part<engine::Button>("portalSignInButton").Click());
  EXPECT_EQ(Text("portalSignInMessage"), "Enter your name and password.");
  Part<engine::TextField>("portalName").text = "ada_99";
  Part<engine::TextField>("portalPassword").text = "wrong horse";
  // Eleven stars for eleven characters: the space is masked too.
  EXPECT_EQ(Part<engine::TextField>("portalPassword").shown(), "***********");
  Part<engine::Button>("portalSignInButton").Click();
  Answered([&] { return Text("portalSignInMessage") != "Talking to the portal..."; });
  EXPECT_EQ(Text("portalSignInMessage"), "Wrong name or password.");
  // "ada_99" and "wrong horse" keep the rules for new accounts, so this goes to the portal and
  // comes back as the 409.
  Part<engine::Button>("portalCreateAccountButton").Click();
  Answered([&] { return Text("portalSignInMessage") != "Talking to the portal..."; });
  EXPECT_EQ(Text("portalSignInMessage"), "That name is taken.");
  // Neither the failed sign-in nor the failed account left a session behind.
  EXPECT_FALSE(prefs.HasKey(kPortalSessionKey));

  // Submitting the password field signs in just as the button does, with the name typed earlier.
  Part<engine::TextField>("portalPassword").Submit("correct horse");
  Answered([&] { return Text("portalSignInMessage") != "Talking to the portal..."; });
  EXPECT_EQ(Text("portalSignInMessage"), "Signed in as Ada_99.");
  EXPECT_EQ(prefs.GetString(kPortalSessionKey), kToken);
  // Both passwords contain "horse", so either one would be noticed in a stored value. `std::get`
  // throws if an entry is not a string, so this also expects nothing but strings in the prefs.
  for (const PrefEntry& entry : prefs.List()) EXPECT_THAT(std::get<std::string>(entry.value), Not(HasSubstr("horse")));
  EXPECT_TRUE(Part<engine::TextField>("portalPassword").text.empty());
}

// A new account the portal would refuse is refused in the window, naming the rule it breaks; one
// that keeps them goes to the portal (which, here, has the name already).
TEST_F(PortalWindowsTest, ARefusedNewAccountNamesTheRuleItBreaks) {
  struct Case {
    const char* name;
    const char* password;
    const char* said;
  };
  // One character over the limit of 128.
  const std::string overLong(129, 'p');
  // The first case breaks both rules and expects the name's, so names are checked before
  // passwords. The names of 2 and 21 characters lie just outside the range of 3 to 20. The next
  // two names are long enough but hold a space and a letter outside ASCII. The last case keeps all
  // the rules, and its message comes from the portal's 409.
  const Case cases[] = {{"", "", "Names are 3 to 20 characters long."},
                        {"Al", "a long enough password", "Names are 3 to 20 characters long."},
                        {"A_name_of_21_letters_", "a long enough password", "Names are 3 to 20 characters long."},
                        {"Ada Lovelace", "a long enough password", "Names take only letters, digits, _ and -."},
                        {"Adä", "a long enough password", "Names take only letters, digits, _ and -."},
                        {"Ada_99", "short", "Passwords are 8 to 128 characters long."},
                        {"Ada_99", overLong.c_str(), "Passwords are 8 to 128 characters long."},
                        {"Ada_99", "a long enough password", "That name is taken."}};
  portal.PortalShowSignIn();
  Frames(1);
  for (const Case& c : cases) {
    // Names the case in a failure, since the loop runs the same checks for each of them.
    SCOPED_TRACE(std::string(c.name) + " / " + c.password);
    Part<engine::TextField>("portalName").text = c.name;
    Part<engine::TextField>("portalPassword").text = c.password;
    Part<engine::Button>("portalCreateAccountButton").Click();
    Answered([&] { return Text("portalSignInMessage") != "Talking to the portal..."; });
    EXPECT_EQ(Text("portalSignInMessage"), c.said);
  }
}

// The window says who is signed in and offers to sign out, which forgets the sign-in on this device
// at once and ends its session on the portal.
TEST_F(PortalWindowsTest, TheSignInWindowShowsWhoIsSignedInAndSignsOut) {
  portal.PortalShowSignIn();
  Frames(1);
  EXPECT_EQ(Text("portalSignedInAs"), "Not signed in");
  EXPECT_FALSE(Part<engine::Button>("portalSignOutButton").object().activeSelf());
  EXPECT_EQ(portal.PortalSignedInName(), "");
  Part<engine::TextField>("portalName").text = "ada_99";
  Part<engine::TextField>("portalPassword").Submit("correct horse");
  Answered([&] { return Text("portalSignedInAs") != "Not signed in"; });
  EXPECT_EQ(Text("portalSignedInAs"), "Signed in as Ada_99") << "as the portal spells it";
  EXPECT_EQ(portal.PortalSignedInName(), "Ada_99");
  ASSERT_TRUE(Part<engine::Button>("portalSignOutButton").object().activeSelf());

  ASSERT_TRUE(Part<engine::Button>("portalSignOutButton").Click());
  // Checked before another frame runs or an answer is delivered, so the click itself has to do the
  // forgetting, whatever the portal replies.
  EXPECT_EQ(prefs.GetString(kPortalSessionKey), "") << "forgotten on the device at once";
  EXPECT_EQ(portal.PortalSignedInName(), "");
  Answered([&] { return Text("portalSignInMessage") == "Signed out."; });
  EXPECT_EQ(Text("portalSignedInAs"), "Not signed in");
  EXPECT_FALSE(Part<engine::Button>("portalSignOutButton").object().activeSelf());
  std::lock_guard lock(mutex);
  // The request carried the session although the prefs had already lost it, so the token must be
  // taken before it is cleared.
  EXPECT_EQ(signedOut, std::vector<std::string>{"Bearer " + kToken});
}

// A remembered sign-in whose session the portal has ended: the trophies say so and offer to sign in
// again (not that the portal cannot be reached), and the game's failed requests are told once.
TEST_F(PortalWindowsTest, AnEndedSignInIsSaidSoAndOffersToSignInAgain) {
  prefs.SetString(kPortalSessionKey, kEndedToken);
  prefs.SetString(kPortalNameKey, "Ada_99");
  // The portal object was built before these prefs were set, so it has to read the remembered name
  // when asked, not once at construction.
  EXPECT_EQ(portal.PortalSignedInName(), "Ada_99");
  portal.PortalShowTrophies();
  Answered([&] { return Text("trophiesMessage") != "Asking the portal..."; });
  EXPECT_EQ(Text("trophiesMessage"), "Your sign-in has ended: sign in again to see the portal's trophies.");
  // The 401 to the trophies request has also dropped the remembered sign-in.
  EXPECT_EQ(portal.PortalSignedInName(), "");
  ASSERT_TRUE(Part<engine::Button>("trophiesSignInButton").object().activeSelf());
  Part<engine::Button>("trophiesSignInButton").Click();
  Frames(1);
  EXPECT_EQ(windows.OpenWindow(), "sign-in");

  std::vector<bool> accepted;
  // The callbacks write to a local vector, so the test has to wait for both before it returns.
  for (int id : {107621, 107622}) portal.PortalUnlockTrophy(id, [&accepted](bool ok) { accepted.push_back(ok); });
  Answered([&] { return accepted.size() == 2; });
  // The extra parentheses keep the macro from taking the comma inside the braces as one between
  // its arguments.
  EXPECT_EQ(accepted, (std::vector<bool>{false, false}));
  ASSERT_EQ(notifications.pending().size(), 1u) << "told once";
  EXPECT_EQ(notifications.pending().front().text, kSignInEndedText);
}

// A portal failing otherwise: the trophies say it cannot be reached, and offer no sign-in.
TEST_F(PortalWindowsTest, AFailingPortalIsNotTakenForAnEndedSignIn) {
  // This token gets a 503 where the ended one gets a 401, and only the 401 may lead to an offer to
  // sign in again.
  prefs.SetString(kPortalSessionKey, kBrokenToken);
  portal.PortalShowTrophies();
  Answered([&] { return Text("trophiesMessage") != "Asking the portal..."; });
  EXPECT_EQ(Text("trophiesMessage"), "The portal cannot be reached: only this device's trophies show.");
  EXPECT_FALSE(Part<engine::Button>("trophiesSignInButton").object().activeSelf());
}

TEST_F(PortalWindowsTest, TrophiesShowThePortalsUnlocksAndWhatWaitsForASync) {
  // Marks 107622 as earned on this device, while the portal's list says it is still locked. That
  // mismatch is what the window shows as waiting for a sync. The third trophy is in neither place
  // and stays "Locked".
  prefs.SetInt("Mazed", 1);
  portal.PortalShowTrophies();
  Answered([&] { return Text("trophy0Status") == "Unlocked"; });
  EXPECT_EQ(Text("trophy0Name"), "Nap");
  EXPECT_EQ(Text("trophy0EarnedBy"), "Win with 240 s left.");
  EXPECT_EQ(Text("trophy1Status"), "Earned here: sync to send");
  EXPECT_EQ(Text("trophy2Status"), "Locked");
}

TEST_F(PortalWindowsTest, ScoreTablesShowTheTopTenWithThePlayersRowMarked) {
  portal.PortalShowLeaderboards();
  // Each table has its own request, and the answers may come in either order, so the wait covers
  // both: a first row for table 0 and an outcome for 583379.
  Answered([&] { return !Text("table0Row0").empty() && Text("table583379Own") != "Asking the portal..."; });
  EXPECT_EQ(windows.OpenWindow(), "score-tables");
  EXPECT_EQ(Text("table0Row0"), "1.  P1  999  verified") << "a verifier played its run to that score";
  EXPECT_EQ(Text("table0Row9"), "10.  P10  990") << "ten rows, not the twelve sent";
  // Rows count from 0 and ranks from 1, so `Row2` is rank 3, the player's.
  EXPECT_TRUE(Part<engine::Label>("table0Row2").bold);
  EXPECT_FALSE(Part<engine::Label>("table0Row1").bold);
  EXPECT_EQ(Text("table0Own"), "Your rank: 3 with 997");
  EXPECT_EQ(Text("table583379Own"), "The portal cannot be reached.");
  // A table that could not be fetched leaves its rows empty and says why in the line for the
  // player's own rank.
  EXPECT_EQ(Text("table583379Row0"), "");
}

// Only a verified row offers "Watch"; it fetches the row's replay from the portal and hands it on to
// be played, and says in the window when the fetch fails or the replay cannot be played.
TEST_F(PortalWindowsTest, AVerifiedRowsWatchFetchesItsReplayAndSaysWhenItCannot) {
  portal.PortalShowLeaderboards();
  Answered([&] { return !Text("table0Row0").empty() && Text("table583379Own") != "Asking the portal..."; });
  EXPECT_TRUE(Part<engine::Button>("table0Row0Watch").object().activeSelf());
  // Ranks 2 and 10 are not verified, and the failed table has no rows at all.
  for (const char* row : {"table0Row1Watch", "table0Row9Watch", "table583379Row0Watch"})
    EXPECT_FALSE(Part<engine::Button>(row).object().activeSelf()) << row << ": a row without a replay offers none";
  // `kept` is what the server will hold for the row. The first case copies the fixture's replay
  // before the loop starts to overwrite it.
  const struct {
    std::string kept;
    std::string said;
  } cases[] = {
      {rowReplay, "The run of P1 plays in a window of its own."},
      {"", "The run of P1 cannot be fetched from the portal."},
      {"not a replay", "The run of P1 cannot be played here."},
  };
  for (const auto& c : cases) {
    {
      // The lock has to end with this block. Held during the wait below, it would block the
      // handler that reads `rowReplay`, and the answer would never come.
      std::lock_guard lock(mutex);
      rowReplay = c.kept;
    }
    const std::size_t before = runs.watched.size();
    Part<engine::Button>("table0Row0Watch").Click();
    // Set within the click, replacing the outcome of the previous case. The wait that follows
    // therefore cannot end on an old message.
    EXPECT_EQ(Text("scoreTablesMessage"), "Fetching the run of P1...");
    Answered([&] { return Text("scoreTablesMessage") != "Fetching the run of P1..."; });
    EXPECT_EQ(Text("scoreTablesMessage"), c.said);
    // An empty replay is a 404, so nothing is handed on. "not a replay" does arrive and is
    // counted, and only then is it refused.
    ASSERT_EQ(runs.watched.size(), before + (c.kept.empty() ? 0 : 1));
    if (!c.kept.empty()) {
      // Compares the bytes including the NUL, so the body must pass through without being cut
      // short.
      EXPECT_EQ(runs.watched.back(), c.kept);
    }
  }
}

// Escape (the input's "Pause") closes the window, as its own control does; a window opened over
// another replaces it.
TEST_F(PortalWindowsTest, EscapeOrTheCloseControlClosesTheWindow) {
  portal.PortalShowTrophies();
  portal.PortalShowLeaderboards();
  Frames(1);
  EXPECT_EQ(windows.OpenWindow(), "score-tables");
  int open = 0;
  // Adds 1 for each object of that name. A count of 2 would mean the trophies window still lay
  // under the score tables.
  engine.scenes().active()->ForEachObject([&](engine::SceneObject& object) { open += object.name() == "portalWindow"; });
  EXPECT_EQ(open, 1);
  Part<engine::Button>("closePortalWindow").Click();
  EXPECT_EQ(windows.OpenWindow(), "none");
  Frames(1);
  portal.PortalShowSignIn();
  Frames(1);
  // The cast relies on the fixture running the engine with injected input.
  auto& input = static_cast<engine::InjectedInput&>(engine.input().backend());
  // Held across one frame, because the window notices the key while a frame runs.
  input.Press("Pause");
  Frames(1);
  input.Release("Pause");
  EXPECT_EQ(windows.OpenWindow(), "none");
}

// Every control of every window is on screen and clear of the others, from 4:3 to 21:9.
TEST_F(PortalWindowsTest, EveryWindowFitsEveryScreenShape) {
  for (const PortalWindowKind window :
       {PortalWindowKind::SignIn, PortalWindowKind::Trophies, PortalWindowKind::ScoreTables}) {
    windows.Open(window);
    Frames(2);
    // The three shapes are 4:3, 16:9 and about 21:9.
    for (const glm::vec2 screen : {glm::vec2(1024, 768), glm::vec2(1920, 1080), glm::vec2(2560, 1080)}) {
      RecordingCanvas canvas(screen);
      std::vector<engine::UiTarget> targets;
      engine::UiPainter().Paint(*engine.scenes().active(), canvas, {}, targets);
      // Keeps the controls that sit directly in the window's box. The menu button would otherwise
      // take part in the overlap check, though a window may well cover it.
      std::erase_if(targets, [](const engine::UiTarget& target) {
        return !target.object->parent() || target.object->parent()->name() != "portalWindowBox";
      });
      // Without at least one control, the overlap check below would pass having compared nothing.
      // The bounds are then checked for all that was painted, not just for the controls.
      ASSERT_GE(targets.size(), 1u);      for (const RecordingCanvas::Call& call : canvas.calls) {
        EXPECT_GE(call.box.min.x, 0) << screen.x << "x" << screen.y;
        EXPECT_GE(call.box.min.y, 0) << screen.x << "x" << screen.y;
        EXPECT_LE(call.box.max.x, screen.x) << screen.x << "x" << screen.y;
        EXPECT_LE(call.box.max.y, screen.y) << screen.x << "x" << screen.y;
      }
      // Starting `j` after `i` compares each pair once and no control with itself.
      for (std::size_t i = 0; i < targets.size(); ++i)
        for (std::size_t j = i + 1; j < targets.size(); ++j) {
          const auto& a = targets[i].box;
          const auto& b = targets[j].box;
          // Two boxes overlap when their ranges cross on both axes. The comparisons are strict, so
          // controls that merely touch are fine: one ending at x = 100 and another starting there
          // do not overlap.
          EXPECT_FALSE(a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y)
              << targets[i].object->name() << " and " << targets[j].object->name();
        }
    }
  }
}

}  // namespace
}  // namespace murk::testing
