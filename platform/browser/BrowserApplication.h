#pragma once

#include <functional>
#include <string>

#include "platform/Application.h"

namespace murk {

// Application services in the browser: the platform is the web, addresses open in a new tab, and
// the page's animation frames set the pace (the target frame rate is kept for the menu only).
class BrowserApplication final : public Application {
 public:
  using LogSink = std::function<void(std::string_view)>;
  explicit BrowserApplication(LogSink log) : log_(std::move(log)) {}

  PlatformKind platform() const override { return PlatformKind::Web; }
  std::string platformName() const override { return "Web"; }
  void Quit() override { quitRequested_ = true; }
  bool quitRequested() const override { return quitRequested_; }
  void OpenAddress(std::string_view address) override;
  int targetFrameRate() const override { return targetFrameRate_; }
  void SetTargetFrameRate(int framesPerSecond) override { targetFrameRate_ = framesPerSecond; }
  int displayRefreshRate() const override { return displayRefreshRate_; }
  void SetDisplayRefreshRate(int hertz) override { displayRefreshRate_ = hertz; }
  int qualityLevel() const override { return qualityLevel_; }
  void SetQualityLevel(int level) override;
  int qualityLevelCount() const override { return kQualityLevels; }
  void Log(std::string_view line) override { log_(line); }

 private:
  static constexpr int kQualityLevels = 3;
  LogSink log_;
  bool quitRequested_ = false;
  int targetFrameRate_ = -1;
  int displayRefreshRate_ = 60;
  int qualityLevel_ = 1;
};

}  // namespace murk
