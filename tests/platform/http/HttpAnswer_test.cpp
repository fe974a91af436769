/*
 * Checks the rules that turn a status and a body into a result, the test for a body over its
 * limit, and the splitting of header lines. These are plain function calls, so no server is
 * needed.
 */
#include "platform/http/HttpAnswer.h"

#include <gtest/gtest.h>

namespace murk {
namespace {

TEST(HttpAnswer, AnAnswerIsOkOnlyFor2xxAndNeverOverItsLimit) {
  struct Case {
    long status;
    std::string body;
    bool ok;
    std::string keptBody;
    std::string error;
  };
  // The limit is 4 bytes: "four" just fits and "fives" is one over. Size is judged before status,
  // so a 404 with "fives" reports the size and drops the body, while a 404 with "four" keeps it.
  const Case cases[] = {
      {200, "four", true, "four", ""},
      {299, "four", true, "four", ""},
      {200, "", true, "", ""},
      {200, "fives", false, "", "the answer is larger than 4 bytes"},
      {404, "four", false, "four", "the server answered 404"},
      {404, "fives", false, "", "the answer is larger than 4 bytes"},
      {199, "", false, "", "the server answered 199"},
      {300, "", false, "", "the server answered 300"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
    const HttpResult result = AnsweredWithin(c.status, c.body, 4);
    EXPECT_EQ(result.ok, c.ok);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.body, c.keptBody);
    EXPECT_EQ(result.error, c.error);
  }
}

TEST(HttpAnswer, ABodyBreaksItsLimitAsSoonAsWhatCameOrWhatIsAnnouncedIsOver) {
  EXPECT_FALSE(BreaksBodyLimit(0, 0, 4));
  EXPECT_FALSE(BreaksBodyLimit(4, 4, 4));
  EXPECT_TRUE(BreaksBodyLimit(5, 0, 4));
  EXPECT_TRUE(BreaksBodyLimit(0, 5, 4));
  // The announced size needs 64 bits: cut to 32 bits, 1 << 40 would be 0 and pass.
  EXPECT_TRUE(BreaksBodyLimit(1, 1ull << 40, 4));
}

TEST(HttpAnswer, HeaderLinesSplitAtTheirFirstColon) {
  using Field = std::pair<std::string, std::string>;
  EXPECT_EQ(SplitHeaderLine("X-Game: murk"), Field("X-Game", "murk"));
  // Only the first colon splits, so the one in "a:b" stays in the value; the space after the colon
  // is optional.
  EXPECT_EQ(SplitHeaderLine("Authorization:Bearer a:b"), Field("Authorization", "Bearer a:b"));
  EXPECT_EQ(SplitHeaderLine("X-Empty:   "), Field("X-Empty", ""));
  EXPECT_EQ(SplitHeaderLine("no colon here"), std::nullopt);
}

}  // namespace
}  // namespace murk
