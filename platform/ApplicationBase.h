#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/Application.h"

namespace murk {

// What every build's application services keep the same way: the quit request, the frame rates,
// the quality level, the log, and the refusal of any address that is not a web address. A build
// says only what its platform is and how it opens an address.
class ApplicationBase : public Application {
 public:
  using LogSink = std::function<void(std::string_view)>;

  void Quit() override { quitRequested_ = true; }
  bool quitRequested() const override { return quitRequested_; }
  void OpenAddress(std::string_view address) final;
  int targetFrameRate() const override { return targetFrameRate_; }
  void SetTargetFrameRate(int framesPerSecond) override { targetFrameRate_ = framesPerSecond; }
  int displayRefreshRate() const override { return displayRefreshRate_; }
  void SetDisplayRefreshRate(int hertz) override { displayRefreshRate_ = hertz; }
  int qualityLevel() const override { return qualityLevel_; }
  void SetQualityLevel(int level) override;
  int qualityLevelCount() const override { return kQualityLevels; }
  void Log(std::string_view line) override { log_(line); }

 protected:
  static constexpr int kQualityLevels = 3;
  ApplicationBase(LogSink log, int qualityLevel) : log_(std::move(log)), qualityLevel_(qualityLevel) {}
  // Opens an address already checked as a web address.
  virtual void Open(const std::string& address) = 0;

 private:
  LogSink log_;
  bool quitRequested_ = false;
  int targetFrameRate_ = -1;  // -1: as fast as the display allows
  int displayRefreshRate_ = 60;
  int qualityLevel_;
};

}  // namespace murk
