// Scores proved by their run's replay: the verifier's process and its limits, the verdict drawn from
// its report, and the queue on both storages. The verifier here is a stand-in script that prints the
// report the replay holds (the game's own verifier is tried in tests/app/ReplayVerification_test.cpp).
#include <filesystem>
#include <fstream>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "portal-server/core/Base64.h"
#include "portal-server/core/ReplayJudgement.h"
#include "support/PortalTesting.h"
#include "support/StandInVerifier.h"

namespace portal::testing {
namespace {

nlohmann::json Report(int score, int table = 0, bool won = true) {
  return StandInReport(score, table, won);
}

TEST(Verifier, RunsApartWithinItsLimitsAndSaysWhyItFailed) {
  const VerifierSettings settings{.executable = StandInVerifier(), .seconds = 1, .memoryMegabytes = 256};
  const VerifierReport printed = RunVerifier(settings, Report(100).dump());
  // An ASSERT, because the line means nothing if the verifier did not run.
  ASSERT_TRUE(printed.ran) << printed.failure;
  EXPECT_EQ(printed.line, Report(100));

  setenv("MURK_TEST_SECRET", "the server's own", 1);
  const VerifierReport where = RunVerifier(settings, "where");
  ASSERT_TRUE(where.ran) << where.failure;
  EXPECT_EQ(where.line["secret"], "") << "the verifier inherits nothing of the server's environment";
  EXPECT_NE(where.line["home"], getenv("HOME"));
  // RunVerifier has returned by now, so the folder the child saw as its home must already be gone.
  EXPECT_FALSE(std::filesystem::exists(where.line["home"].get<std::string>())) << "its private folder is removed";
  EXPECT_EQ(where.line["networks"], "lo") << "the verifier has no network but its own loopback";

  const VerifierSettings missing{.executable = "/nonexistent/murkhalls"};
  const VerifierSettings none{};
  // Each row pairs a replay with the settings to run it under. "1 s" in the first message comes
  // from `seconds` above, so the two change together. The last two rows fail for their settings,
  // whatever the replay holds.
  const std::vector<std::tuple<std::string, const VerifierSettings*, std::string>> failures = {
      {"sleep", &settings, "the verifier ran past its 1 s"},
      {"crash", &settings, "the verifier stopped on signal 11"},
      {"not a report", &settings, "the verifier printed no report"},
      {"{}", &missing, "the verifier /nonexistent/murkhalls could not be run"},
      {"{}", &none, "no verifier on this server"},
  };
  for (const auto& [replay, with, failure] : failures) {
    const VerifierReport report = RunVerifier(*with, replay);
    EXPECT_FALSE(report.ran) << replay;
    EXPECT_EQ(report.failure, failure) << replay;
  }
}

// RefusalOf gives no value when the score counts and otherwise the reason it does not. The report
// must agree with the claimed table and value exactly: 4200 reached but 4201 claimed is refused.
TEST(ReplayJudgement, AScoreCountsOnlyWhenItsRunReachesItExactly) {
  const auto ran = [](nlohmann::json line) { return VerifierReport{.ran = true, .failure = "", .line = std::move(line)}; };
  // Each changed report starts from one that would pass for 4200 on table 0 and alters what its
  // row is about, so the refusal can have only that cause.
  nlohmann::json other = Report(4200);
  other["matches"] = false;
  other["problem"] = "the level's content differs";
  nlohmann::json developer = Report(4200);
  developer["developer"] = true;
  nlohmann::json noTable = Report(4200);
  noTable.erase("table");
  const struct {
    VerifierReport report;
    int table;
    int value;
    std::optional<std::string> refusal;
  } cases[] = {
      {ran(Report(4200)), 0, 4200, std::nullopt},
      {ran(Report(4200, 583379)), 583379, 4200, std::nullopt},
      {ran(Report(4200)), 0, 4201, "the run reached 4200, not 4201"},
      {ran(Report(4200, 583379)), 0, 4200, "the run counts on table 583379, not 0"},
      {ran(Report(4200, 0, false)), 0, 4200, "the run was not won"},
      {ran(noTable), 0, 4200, "the verifier named no score table"},
      {ran(other), 0, 4200, "the replay does not play out as recorded: the level's content differs"},
      {ran(developer), 0, 4200, "a developer command changed the run"},
      {ran({{"matches", true}, {"developer", false}}), 0, 4200, "the verifier reported no outcome"},
      {{.ran = false, .failure = "the verifier ran past its 30 s", .line = nullptr}, 0, 4200, "the verifier ran past its 30 s"},
  };
  // The row with only "matches" and "developer" shows that a report without a result is refused,
  // and the last row that a verifier's own failure is passed on word for word.
  for (const auto& c : cases) EXPECT_EQ(RefusalOf(c.report, c.table, c.value), c.refusal) << c.report.line.dump();
}

class Verification : public ::testing::TestWithParam<std::string> {
 protected:
  // With 0 workers nothing in the API takes scores from the queue, so a test can claim them
  // itself. `waitMs` is how long a post may wait for its verdict before it is answered 202.
  static PortalApi::Settings Verifying(int workers, int waitMs) {
    return {.hashing = HashStrength::Minimum, .verifier = {.executable = StandInVerifier(), .seconds = 5},
            .verifyWorkers = workers, .verdictWaitMs = waitMs};
  }
  ApiResponse Post(ApiHarness& portal, const std::string& token, int value, const std::optional<std::string>& replay) {
    nlohmann::json body = {{"table", 0}, {"value", value}, {"text", std::to_string(value)}};
    // JSON cannot carry arbitrary bytes, so the replay travels as base64. Without one the field is
    // left out altogether, not sent empty, which is a different error.
    if (replay) body["replay"] = ToBase64(*replay);
    return portal.Send("POST", "/v1/scores", body.dump(), token);
  }
};

TEST_P(Verification, AScoreCountsOnceItsReplayReachesItAndTheRowKeepsTheReplay) {
  // One worker and a wait of up to 5 s let the verdict arrive within the post itself, so the
  // answer is 200 or 422 and not 202.
  ApiHarness portal(GetParam(), Verifying(1, 5000));
  const std::string token = portal.SignUp("Runner");
  const std::string replay = Report(4200).dump();
  const ApiResponse verified = Post(portal, token, 4200, replay);
  ASSERT_EQ(verified.status, 200) << verified.body;
  EXPECT_EQ(JsonOf(verified)["best"]["verified"], true);
  EXPECT_EQ(JsonOf(verified)["new_best"], true);
  const auto top = JsonOf(portal.Send("GET", "/v1/scores/0"));
  ASSERT_EQ(top["entries"].size(), 1u);
  EXPECT_EQ(top["entries"][0]["verified"], true);
  // The account is "Runner" but the path says "runner": the player is found whatever the case of
  // the letters. The answer is the replay's own bytes, not the base64 they were posted in.
  const ApiResponse kept = portal.Send("GET", "/v1/scores/0/runner/replay");
  EXPECT_EQ(kept.status, 200);
  EXPECT_EQ(kept.contentType, "application/octet-stream");
  EXPECT_EQ(kept.body, replay);
  // An unknown player and a known one without a score on that table are both answered 404.
  EXPECT_EQ(portal.Send("GET", "/v1/scores/0/Nobody/replay").status, 404);
  EXPECT_EQ(portal.Send("GET", "/v1/scores/583379/Runner/replay").status, 404);

  // The replay is sound but reaches 4200 while 9000 is claimed. The verdict's reason follows a
  // fixed opening in the error.
  const ApiResponse forged = Post(portal, token, 9000, Report(4200).dump());
  EXPECT_EQ(forged.status, 422);
  EXPECT_EQ(JsonOf(forged)["error"], "the run's replay does not reach this score: the run reached 4200, not 9000");
  EXPECT_EQ(JsonOf(portal.Send("GET", "/v1/scores/0"))["entries"][0]["value"], 4200) << "a refused score changes nothing";
}

TEST_P(Verification, WithoutAReplayAScoreIsRefusedUnlessTheServerTakesUnverifiedOnes) {
  ApiHarness strict(GetParam(), Verifying(0, 0));
  const ApiResponse refused = Post(strict, strict.SignUp("Plain"), 100, std::nullopt);
  EXPECT_EQ(refused.status, 422);
  EXPECT_EQ(JsonOf(refused)["error"], "a score must come with its run's replay");

  // This constructor sets acceptUnverified. It also makes a fresh database, which on PostgreSQL
  // drops the tables `strict` was using, so `strict` must not be called after this line.
  ApiHarness lenient(GetParam());
  const ApiResponse taken = Post(lenient, lenient.SignUp("Plain"), 100, std::nullopt);
  ASSERT_EQ(taken.status, 200);
  EXPECT_EQ(JsonOf(taken)["best"]["verified"], false);
}

TEST_P(Verification, AScoreNotYetVerifiedIsAnswered202AndOneWaitsPerTable) {
  // No workers and no wait: the score is still queued when the answer is written, and stays so
  // until this test claims it.
  ApiHarness portal(GetParam(), Verifying(0, 0));
  const std::string token = portal.SignUp("Patient");
  const ApiResponse waiting = Post(portal, token, 100, Report(100).dump());
  EXPECT_EQ(waiting.status, 202);
  EXPECT_EQ(JsonOf(waiting)["verifying"], true);
  // The second score is higher and has a matching replay, yet it is turned away while the first
  // still waits for the same player and table.
  EXPECT_EQ(Post(portal, token, 200, Report(200).dump()).status, 429);
  EXPECT_TRUE(JsonOf(portal.Send("GET", "/v1/scores/0"))["entries"].empty()) << "a waiting score is not shown";

  // A verifier (here or in another process) finds it by itself.
  const auto claim = portal.storage->ClaimVerification();
  // The test plays the verifier's part here: it claims the waiting score, checks that value and
  // replay came through the queue unchanged, and decides it.
  ASSERT_TRUE(claim);
  EXPECT_EQ(claim->score().post.value, 100);
  EXPECT_EQ(claim->score().replay, Report(100).dump());
  claim->Accept();
  EXPECT_EQ(JsonOf(portal.Send("GET", "/v1/scores/0"))["entries"][0]["value"], 100);
  // A decided score has left the queue, so there is nothing more to claim.
  EXPECT_FALSE(portal.storage->ClaimVerification());
}

TEST_P(Verification, ReplaysThatAreNotOnesAreRefusedWithTheirReason) {
  ApiHarness portal(GetParam(), Verifying(0, 0));
  const std::string token = portal.SignUp("Forger");
  const auto send = [&](nlohmann::json body) { return portal.Send("POST", "/v1/scores", body.dump(), token); };
  const nlohmann::json score = {{"table", 0}, {"value", 100}, {"text", "100"}};
  const struct {
    nlohmann::json replay;
    int status;
    std::string reason;
  } cases[] = {
      {"not base64!", 400, "field 'replay' must be base64"},
      {"", 400, "field 'replay' is empty"},
      {42, 400, "field 'replay' must be a string"},
      {ToBase64(std::string(PortalApi::kLargestReplay + 1, 'x')), 413, "replay too large"},
  };
  for (const auto& c : cases) {
    // A copy for each row, so that one row's replay does not stay in the next row's body.
    nlohmann::json body = score;
    body["replay"] = c.replay;
    const ApiResponse answer = send(body);
    EXPECT_EQ(answer.status, c.status) << c.reason;
    EXPECT_EQ(JsonOf(answer)["error"], c.reason);
  }
  EXPECT_FALSE(portal.storage->ClaimVerification()) << "nothing refused at the door was queued";
}

// Runs each TEST_P above once per storage and puts the storage's name into the test's name, so a
// failure shows which one it belongs to.
INSTANTIATE_TEST_SUITE_P(Storages, Verification, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

// With PostgreSQL a claim is a row lock: other verifiers pass it by, and one whose verifier is gone
// (its claim dropped undecided) is taken by the next.
TEST(VerificationQueue, postgresqlAClaimHeldIsSkippedAndOneDroppedIsTakenAgain) {
  // No workers, so that only the claims made below compete for the queue.
  ApiHarness portal("postgresql", PortalApi::Settings{.hashing = HashStrength::Minimum, .verifyWorkers = 0, .verdictWaitMs = 0});
  const std::string first = portal.SignUp("First");
  const std::string second = portal.SignUp("Second");
  // Two accounts, because one player may have only one score waiting per table. The replay "r" is
  // no real one, which does not matter as no verifier runs it. The table is left out of the body,
  // which is allowed.
  for (const std::string& token : {first, second})
    portal.Send("POST", "/v1/scores", nlohmann::json{{"value", 1}, {"text", "1"}, {"replay", ToBase64("r")}}.dump(), token);
  // Not const, as the claim is dropped further down. While it lives its row stays locked.
  auto held = portal.storage->ClaimVerification();
  ASSERT_TRUE(held);
  auto next = portal.storage->ClaimVerification();
  ASSERT_TRUE(next);
  EXPECT_NE(next->score().id, held->score().id);
  EXPECT_FALSE(portal.storage->ClaimVerification()) << "both are held";
  // Copied now, because the claim can no longer be asked once it is reset.
  const std::int64_t dropped = held->score().id;
  // Dropped without Accept or Refuse, as when a verifier dies. That frees the row, and since
  // `next` still holds the other one, the following claim can only get this one.
  held.reset();
  const auto again = portal.storage->ClaimVerification();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->score().id, dropped);
  again->Refuse("refused for the test");
  next->Accept();
  EXPECT_FALSE(portal.storage->ClaimVerification());
  // A refused score leaves the queue but its record stays, so its state can still be looked up.
  EXPECT_EQ(portal.storage->VerificationOf(dropped)->state, VerificationState::Refused);
}

}  // namespace
}  // namespace portal::testing
