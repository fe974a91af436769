/*
 * Checks the chain of ever smaller pictures made from a texture: first the sizes, then the
 * colours. The chain leaves out the picture it starts from, so a single texel gives an empty one.
 */
#include "engine/render/MipLevels.h"

#include <gtest/gtest.h>

namespace {

engine::TextureData Filled(int width, int height, const std::vector<glm::vec4>& colours) {
  engine::TextureData picture(width, height);
  // Colours are dealt row by row and start over when they run out; two colours on an even width
  // therefore give upright stripes.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.Set(x, y, colours[static_cast<std::size_t>(y * width + x) % colours.size()]);
  return picture;
}

TEST(MipLevels, EachLevelHalvesTheOneAboveDownToOneTexel) {
  // Each side is halved rounding down but never below 1, so 3 x 5 gives 1 x 2 and then 1 x 1.
  const struct {
    int width, height;
    std::vector<std::pair<int, int>> sizes;
  } cases[] = {
      {256, 384, {{128, 192}, {64, 96}, {32, 48}, {16, 24}, {8, 12}, {4, 6}, {2, 3}, {1, 1}}},
      {8, 2, {{4, 1}, {2, 1}, {1, 1}}},
      {3, 5, {{1, 2}, {1, 1}}},
      {1, 1, {}},
  };
  for (const auto& c : cases) {
    const auto levels = engine::MipLevels(engine::TextureData(c.width, c.height));
    // Fatal, because the loop below indexes the expected sizes by level.
    ASSERT_EQ(levels.size(), c.sizes.size()) << c.width << "x" << c.height;
    for (std::size_t i = 0; i < levels.size(); ++i) {
      EXPECT_EQ(std::make_pair(levels[i].width, levels[i].height), c.sizes[i]) << c.width << "x" << c.height << " level " << i + 1;
      EXPECT_TRUE(levels[i].repeats);
    }
  }
  EXPECT_TRUE(engine::MipLevels(engine::TextureData()).empty());
}

TEST(MipLevels, EveryTexelIsTheAverageOfWhatItCovers) {
  // Black and white stripes a texel wide turn grey; a red, green, blue, white square averages out.
  const auto stripes = engine::MipLevels(Filled(4, 4, {glm::vec4(0, 0, 0, 1), glm::vec4(1)}));
  for (const engine::TextureData& level : stripes)
    for (int y = 0; y < level.height; ++y)
      for (int x = 0; x < level.width; ++x) EXPECT_NEAR(level.At(x, y).r, 0.5f, 0.01f);
  // The white texel has alpha 0 yet counts in full: red is 2 / 4 = 0.5, where weighting by alpha
  // would give 1 / 3.
  const auto square = engine::MipLevels(Filled(2, 2, {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 0}}));
  ASSERT_EQ(square.size(), 1u);
  const glm::vec4 mean = square[0].At(0, 0);
  EXPECT_NEAR(mean.r, 0.5f, 0.01f);
  EXPECT_NEAR(mean.g, 0.5f, 0.01f);
  EXPECT_NEAR(mean.b, 0.5f, 0.01f);
  EXPECT_NEAR(mean.a, 0.75f, 0.01f);
  // An odd line: the last texel is not dropped, the three are shared out.
  const auto odd = engine::MipLevels(Filled(3, 1, {glm::vec4(0, 0, 0, 1), glm::vec4(0, 0, 0, 1), glm::vec4(1)}));
  ASSERT_EQ(odd.size(), 1u);
  // (0 + 0 + 1) / 3; leaving out the last texel would give 0.
  EXPECT_NEAR(odd[0].At(0, 0).r, 1.0f / 3, 0.01f);
}

}  // namespace
