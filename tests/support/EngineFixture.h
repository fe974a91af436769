#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace murk::testing {

// An engine with one scene built by the test, stepped at 60 frames per second. Log lines are kept.
class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture() {
    engine.log().SetSink([this](engine::LogLevel level, std::string_view line) {
      logLines.push_back((level == engine::LogLevel::Error ? "error: " : "log: ") + std::string(line));
    });
  }

  // The scene goes before the test's own members, which its parts may still write to.
  void TearDown() override { engine.scenes().Unload(); }

  engine::Scene& Load(std::function<void(engine::Scene&)> build, const std::string& name = "Test") {
    engine.scenes().Register(name, std::move(build));
    engine.scenes().RequestLoad(name);
    return *engine.scenes().active();
  }
  void Frames(int count, double seconds = 1.0 / 60) {
    for (int i = 0; i < count; ++i) engine.Step(seconds);
  }

  engine::Engine engine;
  std::vector<std::string> logLines;
};

}  // namespace murk::testing
