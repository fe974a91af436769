/*
 * Checks the order and number of times a clip maker runs its recipes, using recipes that write
 * their names into a shared list.
 */
#include "engine/audio/ClipMaker.h"

#include <gtest/gtest.h>

#include <mutex>

namespace {

// Recipes that note, from the maker's thread, the order they were made in.
struct Recorded {
  std::mutex mutex;
  std::vector<std::string> order;
  engine::ClipLibrary library;

  explicit Recorded(const std::vector<std::string>& names) {
    for (const std::string& name : names)
      library.Add(name, 0.01f, 1000, [this, name](int) {
        const std::lock_guard lock(mutex);
        order.push_back(name);
        return std::vector<float>(10, 0.5f);
      });
  }
};

TEST(ClipMaker, WhatIsWantedFirstIsMadeFirstAndEveryClipIsMadeOnce) {
  Recorded recorded({"a", "b", "c", "d"});
  engine::ClipMaker maker(recorded.library);
  maker.Want("c");
  maker.Finish();
  // Read without the lock, which is fine only because Finish has returned and no recipe is
  // running.
  EXPECT_EQ(recorded.order, (std::vector<std::string>{"c", "a", "b", "d"}));
  const auto made = maker.TakeMade();
  ASSERT_EQ(made.size(), 4u);
  for (const auto& [name, sound] : made) EXPECT_EQ(sound.samples.size(), 10u) << name;
  EXPECT_TRUE(maker.TakeMade().empty()) << "each clip is handed over once";
  maker.Want("a");  // made already: nothing to do
}

TEST(ClipMaker, AMakerLeftUnusedMakesNothing) {
  Recorded recorded({"a", "b"});
  { engine::ClipMaker maker(recorded.library); }
  EXPECT_TRUE(recorded.order.empty());
}

}  // namespace
