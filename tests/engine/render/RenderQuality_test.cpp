#include "engine/render/RenderQuality.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using engine::RenderQualityFor;

// A higher level never costs less on any setting, and each step up costs more on at least one, so the
// frame gets dearer level by level; out-of-range levels take the nearest one.
TEST(RenderQualityTest, LevelsCostMoreAsTheyRise) {
  ASSERT_GE(engine::kRenderQualityLevels, 3);
  for (int level = 1; level < engine::kRenderQualityLevels; ++level) {
    const engine::RenderQuality lower = RenderQualityFor(level - 1), higher = RenderQualityFor(level);
    SCOPED_TRACE(level);
    EXPECT_LE(lower.resolutionScale, higher.resolutionScale);
    EXPECT_LE(lower.multisamples, higher.multisamples);
    EXPECT_LE(lower.effectDetail, higher.effectDetail);
    EXPECT_LE(lower.lightsPerDraw, higher.lightsPerDraw);
    EXPECT_LE(lower.blendMipLevels, higher.blendMipLevels);
    EXPECT_LE(lower.smoothEdges, higher.smoothEdges);
    EXPECT_TRUE(lower.resolutionScale < higher.resolutionScale || lower.multisamples < higher.multisamples ||
                lower.effectDetail < higher.effectDetail || lower.lightsPerDraw < higher.lightsPerDraw);
  }
  // The top level smooths its edges one way or the other.
  const engine::RenderQuality top = RenderQualityFor(engine::kRenderQualityLevels - 1);
  EXPECT_TRUE(top.multisamples > 0 || top.smoothEdges);
  {
  }
  EXPECT_EQ(RenderQualityFor(-1).resolutionScale, RenderQualityFor(0).resolutionScale);
  EXPECT_EQ(RenderQualityFor(99).multisamples, RenderQualityFor(engine::kRenderQualityLevels - 1).multisamples);
}

// A player without a graphics card still sees the world at the window's own resolution.
TEST(RenderQualityTest, ASoftwareRasteriserStartsAtTheMiddleLevelAtFullResolution) {
  EXPECT_EQ(RenderQualityFor(engine::StartingRenderQuality("llvmpipe (LLVM 15.0.6, 256 bits)")).resolutionScale, 1.0f);
  EXPECT_EQ(engine::StartingRenderQuality("OpenGL 4.5 (Core Profile) Mesa 22.3.6 on llvmpipe (LLVM 15.0.6, 256 bits)"), 1);
  EXPECT_EQ(engine::StartingRenderQuality("OpenGL 3.3 on softpipe"), 1);
  // A browser's, as its unmasked renderer name gives it.
  EXPECT_EQ(engine::StartingRenderQuality("OpenGL ES 3.0 (WebGL 2.0) on ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device "
                                          "(Subzero) (0x0000C0DE)), SwiftShader driver)"),
            1);
  EXPECT_EQ(engine::StartingRenderQuality("OpenGL 4.6 (Core Profile) on a graphics card"),
            engine::kRenderQualityLevels - 1);
}

}  // namespace

namespace {

// The lift keeps black and white where they are and moves the shades between; a brightness out of
// its range or not a number never blows the picture out.
TEST(Brightness, TheLiftRaisesOrSinksTheShadesBetweenBlackAndWhite) {
  struct Case {
    float brightness;
    float shade;  // of 0.25
  };
  for (const Case c : {Case{1, 0.25f}, Case{2, 0.5f}, Case{0.5f, 0.0625f}, Case{9, 0.5f}, Case{0, 0.0625f},
                       Case{std::nanf(""), 0.25f}}) {
    SCOPED_TRACE(c.brightness);
    EXPECT_NEAR(engine::Lifted(glm::vec3(0.25f), c.brightness).g, c.shade, 1e-5);
    EXPECT_EQ(engine::Lifted(glm::vec3(0), c.brightness), glm::vec3(0));
    EXPECT_NEAR(engine::Lifted(glm::vec3(1), c.brightness).r, 1, 1e-6);
  }
  EXPECT_EQ(engine::Lifted(glm::vec3(-0.5f), 2), glm::vec3(0)) << "nothing below black";
}

}  // namespace
