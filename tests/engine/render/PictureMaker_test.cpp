/*
 * Checks how pictures made from a list of recipes on another thread are handed to callers that ask
 * for them by name. The kitchen supplies the recipes and two signals: one tells the test that the
 * held recipe is running, the other lets it finish. Between the two, a test can ask for pictures
 * while the maker is known to be busy. The counts then show whether a picture was shared or made
 * again.
 */
#include "engine/render/PictureMaker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <map>

namespace {

using namespace std::chrono_literals;

// Recipes of one-texel pictures whose red is their index; "held" ones wait to be let go, and every
// making is counted.
struct Kitchen {
  // A promise can be fulfilled only once, so the held recipe must run just once per kitchen: a
  // second run would throw at `started`.
  std::promise<void> held;
  std::shared_future<void> letGo = held.get_future().share();
  std::promise<void> started;
  std::map<std::string, std::atomic<int>> made;

  std::vector<std::pair<std::string, engine::PictureMaker::Recipe>> Recipes(const std::vector<std::string>& names,
                                                                             const std::string& heldName = "") {
    std::vector<std::pair<std::string, engine::PictureMaker::Recipe>> recipes;
    for (std::size_t i = 0; i < names.size(); ++i) {
      const std::string name = names[i];
      // Entered before a maker exists, so recipes on different threads only find their entry and
      // never reshape the map; the count itself is atomic.
      made[name] = 0;
      recipes.emplace_back(name, [this, name, i, hold = name == heldName] {
        if (hold) {
          started.set_value();
          letGo.wait();
        }
        ++made[name];
        engine::TextureData picture(1, 1);
        picture.Set(0, 0, glm::vec4(static_cast<float>(i) / 255.0f, 0, 0, 1));
        return std::optional(picture);
      });
    }
    return recipes;
  }
};

// The third recipe sets red to 2/255 and reads back as 2; -1 stands for no picture, which no index
// can equal.
int Red(const std::optional<engine::TextureData>& picture) { return picture ? picture->rgba[0] : -1; }

TEST(PictureMaker, APictureAskedForWhileBeingMadeIsHandedOverOnceMade) {
  Kitchen kitchen;
  engine::PictureMaker maker(kitchen.Recipes({"a", "b"}, "a"));
  kitchen.started.get_future().wait();
  auto asked = std::async(std::launch::async, [&] { return maker.Get("a"); });
  EXPECT_EQ(asked.wait_for(30ms), std::future_status::timeout) << "nothing to hand over before it is made";
  kitchen.held.set_value();
  EXPECT_EQ(Red(asked.get()), 0);
  EXPECT_EQ(kitchen.made["a"], 1);
}

TEST(PictureMaker, OneNotStartedIsMadeByTheAskerWithoutWaitingForTheRest) {
  Kitchen kitchen;
  engine::PictureMaker maker(kitchen.Recipes({"slow", "b", "c"}, "slow"));
  kitchen.started.get_future().wait();
  auto asked = std::async(std::launch::async, [&] { return maker.Get("c"); });
  const bool waited = asked.wait_for(5s) == std::future_status::timeout;
  // Let go before the checks, so that an asker stuck behind the slow picture still ends and
  // `asked.get()` cannot hang.
  kitchen.held.set_value();
  EXPECT_FALSE(waited) << "\"c\" waited for the slow picture ahead of it";
  EXPECT_EQ(Red(asked.get()), 2);
  EXPECT_EQ(Red(maker.Get("b")), 1);
  EXPECT_EQ(Red(maker.Get("slow")), 0);
  EXPECT_EQ(kitchen.made["c"], 1) << "taken off the maker's list, so made once";
}

TEST(PictureMaker, AskingAgainMakesItAfreshAndUnknownNamesHaveNone) {
  Kitchen kitchen;
  engine::PictureMaker maker(kitchen.Recipes({"a", "b"}));
  EXPECT_EQ(Red(maker.Get("b")), 1);
  EXPECT_EQ(Red(maker.Get("b")), 1);
  EXPECT_EQ(kitchen.made["b"], 2);
  EXPECT_FALSE(maker.Get("none"));
}

}  // namespace
