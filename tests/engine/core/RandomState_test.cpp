#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace {

// The state is kept as text of our own, so a replay recorded by one build's library (the web's)
// is read by another's (the desktop's): the seed and the draws made since.
TEST(RandomStateTest, TheStateIsTheSeedAndTheDrawsSinceAndPlaysOnAlike) {
  engine::Random made(42);
  for (int i = 0; i < 1000; ++i) made.Range(0, 10);
  EXPECT_EQ(made.SavedState(), "42 1000");
  engine::Random again;
  ASSERT_TRUE(again.RestoreState(made.SavedState()));
  for (int i = 0; i < 100; ++i) EXPECT_EQ(again.Range(0, 1000000), made.Range(0, 1000000));
}

TEST(RandomStateTest, AStateThatIsNotOneChangesNothing) {
  engine::Random random(7);
  const std::string before = random.SavedState();
  for (const char* text : {"", "7", "7 ", "x 3", "7 3 1", "7 -1", "7 100000001", "18446744073709551616 0"})
    EXPECT_FALSE(random.RestoreState(text)) << text;
  EXPECT_EQ(random.SavedState(), before);
}

}  // namespace
