#pragma once

#include <functional>
#include <string>

#include "platform/Application.h"
#include "platform/OpenableAddress.h"

namespace murk {

// Application services on a desktop. The reported platform can be set, so that tests and the
// headless mode can take every platform's branch on this machine.
class DesktopApplication : public Application {
 public:
  using LogSink = std::function<void(std::string_view)>;
  // Opens an address; the default starts the desktop's opener without a shell.
  using Opener = std::function<bool(const std::string&)>;

  explicit DesktopApplication(LogSink log, PlatformKind reported = PlatformKind::Desktop, Opener opener = {});

  PlatformKind platform() const override { return reported_; }
  std::string platformName() const override;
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
  PlatformKind reported_;
  Opener opener_;
  bool quitRequested_ = false;
  int targetFrameRate_ = -1;  // -1: as fast as the display allows
  int displayRefreshRate_ = 60;
  int qualityLevel_ = kQualityLevels - 1;
};

}  // namespace murk
