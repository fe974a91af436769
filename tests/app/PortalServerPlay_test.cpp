// The game's own portal client against the portal server run as a process of its own on loopback:
// the menu's account actions, a run's session check and win, and the sync, read back from the server.
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/PortalClients.h"
#include "engine/scene/Scene.h"
#include "portal-server/support/ServerProcess.h"
#include "progress/ReplayFile.h"
#include "progress/TrophyAwards.h"
#include "progress/Trophies.h"
#include "run/Player.h"
#include "support/GameHarness.h"
#include "support/RunBot.h"
#include "support/StepUntil.h"

namespace murk::testing {
namespace {

using namespace std::chrono_literals;
using ::testing::Contains;
using ::testing::Not;

constexpr const char* kPassword = "a long enough password";

class PortalServerPlayTest : public ::testing::Test {
 protected:
  // `options`: the game's, beside the portal's address.
  explicit PortalServerPlayTest(std::vector<std::string> options = {})
      : folder_(FreshTempDir("portal-play")),
        server_(ServerArguments(folder_), (folder_ / "portal.log").string()),
        harness_(WithPortal(std::move(options), server_.Port())) {}
  static std::vector<std::string> ServerArguments(const std::filesystem::path& folder) {
    std::vector<std::string> arguments = {"--database", "sqlite:" + (folder / "portal.db").string(), "--accept-unverified"};
#if defined(__SANITIZE_ADDRESS__)
    // A sanitizer build maps far more address space than any limit a player's run needs.
    arguments.insert(arguments.end(), {"--verify-memory-mb", "0"});
#endif
    return arguments;
  }
  static std::vector<std::string> WithPortal(std::vector<std::string> options, int port) {
    options.insert(options.end(), {"--portal", "http://127.0.0.1:" + std::to_string(port)});
    return options;
  }
  ~PortalServerPlayTest() override { std::filesystem::remove_all(folder_); }
  void SetUp() override { ASSERT_NE(server_.Port(), 0) << portal::testing::ReadFile((folder_ / "portal.log").string()); }

  Game& game() { return harness_.game(); }
  void Run(const std::string& line) { harness_.RunLine(line); }
  void Until(const std::function<bool()>& done, const std::string& what) {
    ASSERT_TRUE(StepUntil(game(), done, 20s)) << "never: " << what << Said();
  }
  // What the game printed of late, for a failure's message.
  std::string Said() const {
    std::string said;
    for (auto line = harness_.output().begin() + static_cast<long>(mark_); line != harness_.output().end(); ++line)
      said += "\n  " + line->substr(0, 200);
    return said;
  }
  // Lines printed since the last Mark().
  void Mark() { mark_ = harness_.output().size(); }
  long Count(const std::string& line) const {
    return std::count(harness_.output().begin() + static_cast<long>(mark_), harness_.output().end(), line);
  }
  bool Printed(const std::string& line) const { return Count(line) > 0; }
  void UntilPrinted(const std::string& line) {
    Until([&] { return Printed(line); }, line);
  }
  engine::SceneObject& Object(const std::string& path) {
    engine::SceneObject* found = game().engine().scenes().active()->Find(path);
    if (!found) throw std::runtime_error("no object " + path);
    return *found;
  }
  bool Busy() { return Object("loadingPortal").activeSelf(); }
  std::string Window() { return harness_.RunLine("portal-window").at(0); }
  std::string Token() { return game().prefs().GetString(kPortalSessionKey); }

  // The menu open past its first user check.
  void OpenMenu() {
    Mark();
    Run("scene Menu");
    Until([&] { return !Busy(); }, "the menu's user check answered");
  }
  // An account made and signed in through the client's sign-in window: Enter in the password field
  // signs in first, which the portal refuses for a name it does not know yet.
  void SignUpInTheWindow(const std::string& name) {
    OpenMenu();
    Run("click signInButton");
    ASSERT_EQ(Window(), "portal window: sign-in");
    Run("type portalName " + name);
    Run("type portalPassword \"" + std::string(kPassword) + "\"");
    UntilPrinted("log: portal: the sign-in failed: the server answered 401");
    ASSERT_TRUE(Token().empty());
    Run("click portalCreateAccountButton");
    Until([&] { return !Token().empty(); }, "the sign-in is remembered");
    Run("click closePortalWindow");
    ASSERT_EQ(Window(), "portal window: none");
  }

  // What the server holds, asked with the remembered sign-in.
  nlohmann::json Ask(const std::string& path) {
    httplib::Client client("127.0.0.1", server_.Port());
    const auto answer = client.Get(path, {{"Authorization", "Bearer " + Token()}});
    if (!answer || answer->status != 200) throw std::runtime_error("the server did not answer " + path);
    return nlohmann::json::parse(answer->body);
  }
  std::set<int> UnlockedOnTheServer() {
    std::set<int> unlocked;
    const nlohmann::json list = Ask("/v1/trophies");
    for (const auto& trophy : list["trophies"])
      if (trophy["unlocked"].get<bool>()) unlocked.insert(trophy["id"].get<int>());
    return unlocked;
  }
  std::set<int> EarnedHere() {
    std::set<int> earned;
    for (const Trophy& trophy : kAllTrophies)
      if (game().prefs().GetInt(trophy.flag) == 1) earned.insert(trophy.id);
    return earned;
  }
  void SignOutOnTheServer() {
    httplib::Client client("127.0.0.1", server_.Port());
    const auto answer = client.Delete("/v1/session", {{"Authorization", "Bearer " + Token()}});
    ASSERT_TRUE(answer && answer->status == 204);
  }
  Player& RunController() { return *Object("Player").Get<Player>(); }
  void StartRun() {
    Run("prefs set Intro 1 int");
    Run("prefs set Difficulty 1 int");
    Run("scene Main");
  }

  std::filesystem::path folder_;
  portal::testing::ServerProcess server_;
  GameHarness harness_;
  std::size_t mark_ = 0;
};

TEST_F(PortalServerPlayTest, SignedOutTheMenuWarnsAfterTwoSecondsAndOnlyTheTablesOpen) {
  Run("scene Menu");
  game().StepFrames(117);  // 1.95 s
  EXPECT_TRUE(Busy());
  EXPECT_FALSE(Printed("notify[warning]: You're not signed in!"));
  UntilPrinted("notify[warning]: You're not signed in!");
  EXPECT_FALSE(Busy());
  EXPECT_TRUE(Printed("log: Session Check Failed"));

  Run("click trophiesButton");
  UntilPrinted("notify[warning]: You must be signed in to show your trophies...");
  EXPECT_EQ(Window(), "portal window: none");
  Run("click leaderboardsButton");
  UntilPrinted("notify: Sign in to upload your high score to the scoreboard!");
  EXPECT_EQ(Window(), "portal window: score-tables");
}

TEST_F(PortalServerPlayTest, SignedInInTheWindowTheMenuSaysSoAndTheSyncReachesTheServer) {
  SignUpInTheWindow("Ada_99");
  EXPECT_EQ(Token().size(), 64u);
  for (const PrefEntry& entry : game().prefs().List()) {
    const auto* text = std::get_if<std::string>(&entry.value);
    EXPECT_TRUE(!text || text->find(kPassword) == std::string::npos) << entry.key;
  }
  OpenMenu();
  EXPECT_TRUE(Printed("notify: You are signed in!"));
  EXPECT_TRUE(Printed("log: Session True"));

  Run("prefs set HS 4200 int");
  Run("prefs set Nap 1 int");
  Run("prefs set Mazed 1 int");
  Mark();
  Run("click syncButton");
  UntilPrinted("notify: Syncing started...");
  UntilPrinted("notify: Your Score is uploaded successfully!");
  Until([&] { return Count("log: Success!") == 2; }, "both trophies accepted");
  EXPECT_EQ(UnlockedOnTheServer(), (std::set<int>{107621, 107622}));
  const nlohmann::json table = Ask("/v1/scores/0?limit=10");
  ASSERT_EQ(table["entries"].size(), 1u);
  EXPECT_EQ(table["own"]["name"], "Ada_99");
  EXPECT_EQ(table["own"]["text"], "4200");
  EXPECT_EQ(Ask("/v1/scores/583379?limit=10")["entries"].size(), 0u) << "no deaf best to send";

  Run("click trophiesButton");
  Until([&] { return Window() == "portal window: trophies"; }, "the trophy window opens");
}

// The remembered sign-in signed out elsewhere: the portal says "no session" without error, and that
// present answer still sets `connected`.
TEST_F(PortalServerPlayTest, APresentFalseAnswerStillConnectsTheRun) {
  SignUpInTheWindow("Cy_3");
  SignOutOnTheServer();
  OpenMenu();
  EXPECT_TRUE(Printed("log: Session False"));
  StartRun();
  UntilPrinted("log: Connected");
  EXPECT_TRUE(RunController().connected);
}

// Signed in only after the run's check answered: the run stays not connected to its end, though
// the portal now knows the player.
TEST_F(PortalServerPlayTest, ARunStartedSignedOutStaysNotConnected) {
  StartRun();
  UntilPrinted("log: Not Connected");
  bool signedIn = false;
  game().portals().http()->CreateAccount("Di_4", kPassword, [&](PortalSignInResult result) {
    signedIn = result.problem.empty();
  });
  Until([&] { return signedIn; }, "signed in during the run");
  for (int minute = 0; minute < 4; ++minute) {
    Run("run 60");
    EXPECT_FALSE(RunController().connected) << "after " << minute + 1 << " more minutes";
  }
  EXPECT_EQ(Ask("/v1/session")["open"], true);
}

TEST_F(PortalServerPlayTest, EraseAllForgetsTheSignInAndTheNextCheckIsAbsent) {
  SignUpInTheWindow("Ed_5");
  OpenMenu();
  ASSERT_TRUE(Printed("notify: You are signed in!"));
  Run("click eraseButton");
  Run("click eraseConfirmButton");
  EXPECT_FALSE(game().prefs().HasKey(kPortalSessionKey));
  Mark();
  Run("scene Menu");
  UntilPrinted("notify[warning]: You're not signed in!");
  EXPECT_TRUE(Printed("log: Session Check Failed"));
}

// Runs in the open test room, where a run is won by input alone.
class PortalServerRunTest : public PortalServerPlayTest {
 protected:
  PortalServerRunTest() : PortalServerPlayTest({"--level", "main=open_room", "--seed", "5"}) {}
  // Until the portal has answered each unlock of the trophies the run just won earned (its flags are
  // set as the answers come), then what the server holds is what was earned here.
  void ExpectTheWinsTrophiesOnTheServer() {
    std::string problem;
    const std::optional<Replay> run = ReadReplayFile(game().replays().LastRuns().at(0), problem);
    ASSERT_TRUE(run && run->result.won) << problem;
    const long unlocks = static_cast<long>(WinTrophiesFor(run->result.timeLeft).size());
    EXPECT_GT(unlocks, 0) << "a quick easy win earns trophies";
    Until([&] { return Count("log: Success!") == unlocks; }, "the win trophies answered");
    EXPECT_EQ(UnlockedOnTheServer(), EarnedHere());
  }
};

TEST_F(PortalServerRunTest, ARunSignedInIsConnectedAndItsWinReachesTheServer) {
  SignUpInTheWindow("Bea_7");
  StartRun();
  UntilPrinted("log: Connected");
  EXPECT_TRUE(RunController().connected);
  ASSERT_TRUE(PlayRun(harness_, RunPlan::Win));
  UntilPrinted("notify: Your Score is uploaded successfully!");
  ExpectTheWinsTrophiesOnTheServer();
  EXPECT_THAT(harness_.output(), Not(Contains("notify: You have unlocked a trophy! It's saved until you sync...")));
  EXPECT_EQ(Ask("/v1/scores/0?limit=10")["own"]["text"], std::to_string(game().prefs().GetInt("HS")));
}

// A run a developer command changed is never sent: its session check and its trophies go to the
// portal as any run's, its score neither at its end nor with the sync, even to a portal that takes
// scores without a replay.
TEST_F(PortalServerRunTest, TheScoreOfARunADeveloperCommandChangedIsNeverSent) {
  SignUpInTheWindow("Flo_6");
  StartRun();
  UntilPrinted("log: Connected");
  Run("run 8");
  Run("teleport exit 1");
  const auto heldBack = [&] {
    return "log: portal: the score " + std::to_string(game().prefs().GetInt("HS")) +
           " for table 0 is not sent: a developer command changed the run that reached it";
  };
  Until([&] { return Printed(heldBack()); }, "the score held back");
  UntilPrinted("log: Score Add Failed.");
  ExpectTheWinsTrophiesOnTheServer();
  OpenMenu();
  Mark();
  Run("click syncButton");
  UntilPrinted(heldBack());
  EXPECT_TRUE(Ask("/v1/scores/0?limit=10")["entries"].empty());
}

}  // namespace
}  // namespace murk::testing
