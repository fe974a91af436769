// The portal plays each score's replay with the game itself before the score counts: a run won by
// input alone is verified and its row keeps the replay; the same replay forged in any of its parts is
// refused with the reason the game's verifier gives.
#include <httplib.h>

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/PortalClients.h"
#include "platform/portal/http/ReplayText.h"
#include "portal-server/support/ServerProcess.h"
#include "progress/ReplayFile.h"
#include "support/GameHarness.h"
#include "support/RunBot.h"
#include "support/StepUntil.h"

namespace murk::testing {
namespace {

using namespace std::chrono_literals;

// The server is given the game's own executable as its verifier. Its database lies inside
// `folder`, so it goes when the folder is removed.
std::vector<std::string> VerifyingServer(const std::filesystem::path& folder) {
  std::vector<std::string> arguments = {"--database", "sqlite:" + (folder / "portal.db").string(), "--verifier",
                                        MURK_EXECUTABLE};
#if defined(__SANITIZE_ADDRESS__)
  // A sanitizer build maps far more address space than any limit a player's run needs.
  arguments.insert(arguments.end(), {"--verify-memory-mb", "0"});
#endif
  return arguments;
}

// Binary mode keeps every byte as stored, which the comparison with the server's copy needs. A
// file that cannot be opened yields an empty string.
std::string BytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ReplayVerificationTest : public ::testing::Test {
 protected:
  ReplayVerificationTest()
      : folder_(FreshTempDir("replay-verification")),
        server_(VerifyingServer(folder_), (folder_ / "portal.log").string()),
        harness_({"--level", "main=open_room", "--seed", "5", "--portal",
                  "http://127.0.0.1:" + std::to_string(server_.Port())}) {}
  ~ReplayVerificationTest() override { std::filesystem::remove_all(folder_); }
  // Port 0 means the server did not come up. A fatal failure here keeps the test body from
  // running, and the server's log becomes the message.
  void SetUp() override { ASSERT_NE(server_.Port(), 0) << portal::testing::ReadFile((folder_ / "portal.log").string()); }

  // Steps the game while it waits. A timeout is a fatal failure, but it returns only from this
  // helper, so the caller carries on with its next line.
  void Until(const std::function<bool()>& done, const std::string& what) {
    ASSERT_TRUE(StepUntil(harness_.game(), done, 60s)) << "never: " << what;
  }
  // Matches whole lines over everything printed since the harness began, so a line from an earlier
  // step still counts.
  bool Printed(const std::string& line) const {
    return std::find(harness_.output().begin(), harness_.output().end(), line) != harness_.output().end();
  }
  // Goes through the game's own client, so the remembered sign-in becomes this account's: after a
  // second call the game holds the second player's token.
  std::string SignUp(const std::string& name) {
    bool signedIn = false;
    harness_.game().portals().http()->CreateAccount(name, "a long enough password",
                                                    [&](PortalSignInResult result) { signedIn = result.problem.empty(); });
    Until([&] { return signedIn; }, "signed in");
    return harness_.game().prefs().GetString(kPortalSessionKey);
  }
  // Posts past the game's client, so a test can pair any claimed value with any replay bytes. The
  // long read timeout leaves room for the replay to be played before the answer comes.
  httplib::Result Post(const std::string& token, int value, const std::string& replay) {
    httplib::Client client("127.0.0.1", server_.Port());
    client.set_read_timeout(60);
    return client.Post("/v1/scores", {{"Authorization", "Bearer " + token}},
                       nlohmann::json{{"value", value}, {"text", std::to_string(value)}, {"replay", ReplayText(replay)}}.dump(),
                       "application/json");
  }

  // Members are built in this order: the server needs the folder, and the harness needs the
  // server's port for its `--portal` address.
  std::filesystem::path folder_;
  portal::testing::ServerProcess server_;
  GameHarness harness_;
};

TEST_F(ReplayVerificationTest, AWonRunIsVerifiedByThePortalAndItsForgeriesAreRefused) {
  const std::string token = SignUp("Honest_1");
  const std::filesystem::path file = PlayedReplay(harness_, kModeRuns[0]);
  // Waiting for either outcome lets a refusal end the wait at once, so the assertion below reports
  // it with the server's log.
  Until([&] { return Printed("notify: Your Score is uploaded successfully!") || Printed("log: Score Add Failed."); },
        "the score's answer");
  ASSERT_TRUE(Printed("notify: Your Score is uploaded successfully!")) << portal::testing::ReadFile((folder_ / "portal.log").string());
  httplib::Client client("127.0.0.1", server_.Port());
  const auto top = nlohmann::json::parse(client.Get("/v1/scores/0")->body);
  ASSERT_EQ(top["entries"].size(), 1u);
  EXPECT_EQ(top["entries"][0]["verified"], true);
  const std::int32_t score = harness_.game().prefs().GetInt("HS");
  EXPECT_EQ(top["entries"][0]["value"], score);
  EXPECT_EQ(client.Get("/v1/scores/0/Honest_1/replay")->body, BytesOf(file));

  // Forgeries, each posted for the score it claims by another player.
  const std::string forger = SignUp("Forger_2");
  std::string problem;
  const Replay honest = *ReadReplayFile(file, problem);
  const auto encoded = [](const Replay& replay) {
    const std::vector<std::uint8_t> bytes = EncodeReplay(replay);
    return std::string(bytes.begin(), bytes.end());
  };
  // The header's score and the posted value are raised alike: 4200 would become 5200 in both, so
  // comparing the two shows nothing and the inputs have to be played.
  Replay claimsMore = honest;
  claimsMore.result.score += 1000;
  Replay otherLevel = honest;
  // Flipping the lowest bit always gives a different hash, whatever its value.
  otherLevel.header.levelHash ^= 1;
  Replay otherInput = honest;
  // Each frame repeats the first frame's input; the frame count and the claimed score stay as they
  // were.
  for (std::size_t at = 0; at < otherInput.frames.size(); ++at) otherInput.frames[at].input = honest.frames[0].input;
  std::string newer = BytesOf(file);
  newer[8] = static_cast<char>(newer[8] + 1);  // the format version, after the eight bytes of its mark
  const struct {
    const char* name;
    std::string replay;
    std::int32_t value;
  } forgeries[] = {
      {"a score edited in the header", encoded(claimsMore), score + 1000},
      {"another level's hash", encoded(otherLevel), score},
      {"inputs edited", encoded(otherInput), score},
      {"truncated", BytesOf(file).substr(0, BytesOf(file).size() / 2), score},
      {"another format version", newer, score},
  };
  // Only the shared opening of the refusal is checked, since the reason after it may differ with
  // each forgery.
  for (const auto& forgery : forgeries) {
    const auto answer = Post(forger, forgery.value, forgery.replay);
    ASSERT_TRUE(answer) << forgery.name;
    EXPECT_EQ(answer->status, 422) << forgery.name << ": " << answer->body;
    EXPECT_TRUE(answer->body.find("the run's replay does not reach this score: ") != std::string::npos) << answer->body;
  }
  // The forger is a separate player, so an accepted forgery would add a second row instead of
  // hiding behind the honest one.
  EXPECT_EQ(nlohmann::json::parse(client.Get("/v1/scores/0")->body)["entries"].size(), 1u) << "no forgery counts";
}

}  // namespace
}  // namespace murk::testing
