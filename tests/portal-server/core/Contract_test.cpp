// The API's contract, the same on both storages: SQLite and a real PostgreSQL cluster.
#include <thread>

#include <gtest/gtest.h>

#include "support/PortalTesting.h"

namespace portal::testing {
namespace {

// Each test runs once for each storage named at the end of the file. GoogleTest builds a new
// fixture for each run, so a test starts with an empty database, no accounts and the clock at the
// harness's starting time.
class Contract : public ::testing::TestWithParam<std::string> {
 protected:
  ApiHarness portal{GetParam()};

  // The number and its text are always sent together, so the text returned for a best can be
  // checked against the value. The whole response comes back because some tests need the status
  // and others the body.
  ApiResponse PostScore(const std::string& token, int table, int value) {
    return portal.Send("POST", "/v1/scores",
                       nlohmann::json{{"table", table}, {"value", value}, {"text", std::to_string(value)}}.dump(), token);
  }
};

TEST_P(Contract, NamesAreUniqueIgnoringCaseAndKeepTheirSpelling) {
  EXPECT_EQ(portal.Send("POST", "/v1/accounts", R"({"name":"Ada_99","password":"a fine password"})").status, 201);
  // Only the letter case differs from the first name, and the password is a different one, so the
  // 409 can only come from the name.
  const auto again = portal.Send("POST", "/v1/accounts", R"({"name":"aDA_99","password":"another password"})");
  EXPECT_EQ(again.status, 409);
  EXPECT_EQ(JsonOf(again)["error"], "name taken");
  // A third spelling signs in, and the answer still carries the one given at sign-up.
  const auto signedIn = portal.Send("POST", "/v1/sessions", R"({"name":"ADA_99","password":"a fine password"})");
  ASSERT_EQ(signedIn.status, 200);
  EXPECT_EQ(JsonOf(signedIn)["name"], "Ada_99");
  // This is the password of the refused sign-up: the conflict must not have replaced the first
  // account's password.
  EXPECT_EQ(portal.Send("POST", "/v1/sessions", R"({"name":"Ada_99","password":"another password"})").status, 401);
}

TEST_P(Contract, SessionIsOpenUntilSignOutOrExpiry) {
  const std::string token = portal.SignUp("Walker");
  // A second sign-in to the same account gives a second, independent session, which must outlive
  // the sign-out of the first.
  const std::string other = JsonOf(portal.Send("POST", "/v1/sessions", R"({"name":"walker","password":"a fine password"})"))["token"];
  ASSERT_EQ(token.size(), 64u);
  EXPECT_NE(token, other);
  EXPECT_EQ(JsonOf(portal.Send("GET", "/v1/session", "", token))["open"], true);
  // No token at all, and a token of the right length that was never issued, both read as a closed
  // session rather than as an error.
  EXPECT_EQ(JsonOf(portal.Send("GET", "/v1/session"))["open"], false);
  EXPECT_EQ(JsonOf(portal.Send("GET", "/v1/session", "", std::string(64, 'a')))["open"], false);

  EXPECT_EQ(portal.Send("DELETE", "/v1/session", "", token).status, 204);
  EXPECT_EQ(JsonOf(portal.Send("GET", "/v1/session", "", token))["open"], false);
  // Signing out twice gives the same answer, so a client can repeat the request when it missed the
  // first reply.
  EXPECT_EQ(portal.Send("DELETE", "/v1/session", "", token).status, 204);
  EXPECT_EQ(portal.Send("POST", "/v1/trophies", R"({"id":107622})", token).status, 401);

  // The other device's session lives its 30 days, and not a second more.
  EXPECT_EQ(JsonOf(portal.Send("GET", "/v1/session", "", other))["open"], true);
  // The clock has not moved since the sign-in, so this is second 2,591,999 of 2,592,000. The check
  // that follows must not extend the session, or the one after it would still find it open.
  portal.now += 30 * 24 * 60 * 60 - 1;
  EXPECT_EQ(JsonOf(portal.Send("GET", "/v1/session", "", other))["open"], true);
  portal.now += 1;
  EXPECT_EQ(JsonOf(portal.Send("GET", "/v1/session", "", other))["open"], false);
}

TEST_P(Contract, TrophyUnlockIsIdempotentAndKeepsTheFirstTime) {
  const std::string token = portal.SignUp("Sleeper");
  const auto first = JsonOf(portal.Send("POST", "/v1/trophies", R"({"id":107636})", token));
  EXPECT_EQ(first["new"], true);
  // The clock moves so that a second unlock which wrote its own time would show a different
  // unlocked_at.
  portal.now += 100;
  const auto second = JsonOf(portal.Send("POST", "/v1/trophies", R"({"id":107636})", token));
  EXPECT_EQ(second["new"], false);
  EXPECT_EQ(second["unlocked_at"], first["unlocked_at"]);
  // An id outside the game's table is refused as not found, even with an open session.
  EXPECT_EQ(portal.Send("POST", "/v1/trophies", R"({"id":107627})", token).status, 404);

  const auto list = JsonOf(portal.Send("GET", "/v1/trophies", "", token))["trophies"];
  ASSERT_EQ(list.size(), 10u);
  EXPECT_EQ(list[0]["id"], 107622);  // the game's table order
  for (const auto& trophy : list) EXPECT_EQ(trophy["unlocked"], trophy["id"] == 107636) << trophy.dump();
  // Another player's unlocks are not this one's.
  EXPECT_EQ(JsonOf(portal.Send("GET", "/v1/trophies", "", portal.SignUp("Other")))["trophies"][9]["unlocked"], false);
}

TEST_P(Contract, EachTableKeepsEachPlayersBestAndWhenItWasSet) {
  const std::string ada = portal.SignUp("Ada");
  // SignUp returns an empty token when the sign-in answer holds none, so the test stops here
  // instead of failing at every later step.
  ASSERT_FALSE(ada.empty());
  const std::string bo = portal.SignUp("Boris");
  const std::string cy = portal.SignUp("Cyril");
  EXPECT_EQ(JsonOf(PostScore(ada, 0, 1000))["new_best"], true);
  const std::int64_t setAt = portal.now;
  // The 50 seconds serve two checks: a lower score must not touch the time of the best, and
  // Cyril's equal 1000 must come later than Ada's.
  portal.now += 50;
  const auto lower = JsonOf(PostScore(ada, 0, 900));
  EXPECT_EQ(lower["new_best"], false);
  EXPECT_EQ(lower["best"]["value"], 1000);
  EXPECT_EQ(lower["best"]["set_at"], setAt);
  PostScore(bo, 0, 5000);
  PostScore(cy, 0, 1000);
  // A score in the other table must not appear in table 0, which is why three entries and not four
  // are expected there.
  PostScore(cy, 583379, 672000);

  const auto top = JsonOf(portal.Send("GET", "/v1/scores/0?limit=10", "", ada));
  ASSERT_EQ(top["entries"].size(), 3u);
  EXPECT_EQ(top["entries"][0]["name"], "Boris");
  EXPECT_EQ(top["entries"][1]["name"], "Ada");  // equal values: the earlier first, the same rank
  EXPECT_EQ(top["entries"][1]["rank"], 2);
  EXPECT_EQ(top["entries"][2]["rank"], 2);
  EXPECT_EQ(top["own"]["rank"], 2);
  EXPECT_EQ(top["own"]["text"], "1000");
  EXPECT_EQ(JsonOf(portal.Send("GET", "/v1/scores/0?limit=1"))["entries"].size(), 1u);
  // Without a token there is no player to look up, so own is null while the entries are still
  // public.
  EXPECT_TRUE(JsonOf(portal.Send("GET", "/v1/scores/0"))["own"].is_null());

  const auto deaf = JsonOf(portal.Send("GET", "/v1/scores/583379", "", ada));
  ASSERT_EQ(deaf["entries"].size(), 1u);
  EXPECT_EQ(deaf["entries"][0]["value"], 672000);
  // Here the player is signed in but has no score in this table, which also gives null.
  EXPECT_TRUE(deaf["own"].is_null());
}

TEST_P(Contract, ScoresOutsideTheHonestBoundsAreRefused) {
  const std::string token = portal.SignUp("Honest");
  struct Case {
    int table;
    int value;
    int status;
  };
  // Each table has its own highest value, accepted itself and refused one above: 600000 for table
  // 0 and 672000 for table 583379. An unknown table answers 404, not 422. The closing 0 is valid
  // and gets 200 although it is no new best.
  for (const Case& c : {Case{0, 600000, 200}, Case{0, 600001, 422}, Case{583379, 672000, 200},
                        Case{583379, 672001, 422}, Case{0, -1, 422}, Case{1, 10, 404}, Case{0, 0, 200}}) {
    EXPECT_EQ(PostScore(token, c.table, c.value).status, c.status) << c.table << " " << c.value;
  }
  // Neither the refused 600001 nor the accepted 0 that came later has displaced the best.
  EXPECT_EQ(JsonOf(portal.Send("GET", "/v1/scores/0"))["entries"][0]["value"], 600000);
}

TEST_P(Contract, ConcurrentPostsKeepTheHighest) {
  const std::string token = portal.SignUp("Racer");
  std::vector<std::jthread> posters;
  for (int thread = 0; thread < 4; ++thread)
    posters.emplace_back([&, thread] {
      // The four threads share out 0 to 199 without overlap: thread 3 posts 3, 7, 11 and so on up
      // to 199. The highest value therefore races with lower ones from the other threads.
      for (int value = thread; value < 200; value += 4) PostScore(token, 0, value);
    });
  // Destroying a jthread joins it, so all posts are finished before the best is read.
  posters.clear();
  EXPECT_EQ(JsonOf(portal.Send("GET", "/v1/scores/0", "", token))["own"]["value"], 199);
}

// The values go to FreshDatabase as the storage kind and also become the test name suffix, so they
// may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Storages, Contract, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace portal::testing
