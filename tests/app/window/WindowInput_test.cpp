/*
 * Injects a button, an axis, a key, mouse motion and a finger into a WindowInput and checks that
 * one Sample reports them all, with no window drawn or device touched. A second Sample then shows
 * what lasts beyond a frame.
 */
#include "app/window/WindowInput.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

// What a script injects reaches the game in the window as it does headless, next to the devices.
TEST(WindowInputTest, InjectedInputIsLaidOverTheDevices) {
  engine::Log log;
  murk::WindowInput input(log);
  input.Press("Run");
  input.HoldAxis("Vertical", 1);
  input.PressKey(engine::Key::W);
  input.MoveMouse({3, -2});
  ASSERT_TRUE(input.TouchDown(7, {10, 20}));
  input.SetScreen({800, 600});
  engine::DeviceSample sample;
  input.Sample(sample);
  EXPECT_NE(std::find(sample.buttons.begin(), sample.buttons.end(), "Run"), sample.buttons.end());
  ASSERT_EQ(sample.axes.size(), 1u);
  EXPECT_EQ(sample.axes[0], (std::pair<std::string, float>("Vertical", 1)));
  EXPECT_TRUE(sample.key(engine::Key::W));
  EXPECT_EQ(sample.mouseMotion, glm::vec2(3, -2)) << "no real mouse moved, so only the injected motion";
  ASSERT_EQ(sample.fingers.size(), 1u);
  EXPECT_EQ(sample.fingers[0].id, 7);
  EXPECT_EQ(sample.screen, glm::vec2(800, 600)) << "without a window drawn, the injected fingers' screen";

  // A fresh sample, so that nothing left from the first can pass for held input. The axis is
  // reported again, while the motion was used up by the first Sample.
  engine::DeviceSample next;
  input.Sample(next);
  EXPECT_EQ(next.mouseMotion, glm::vec2(0)) << "mouse motion is for one frame";
  EXPECT_EQ(next.axes.size(), 1u) << "held axes stay held";
}

}  // namespace
