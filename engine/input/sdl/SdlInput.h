#pragma once

#include <memory>

#include "engine/input/InputBackend.h"

namespace engine {

class Log;

// Real devices through SDL: keyboard, mouse, gamepads (SDL's game controller API) and touch
// fingers. It reads the state that the window loop's event pumping left, once a frame.
class SdlInput : public InputBackend {
 public:
  explicit SdlInput(const Log& log);
  ~SdlInput() override;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  void Sample(DeviceSample& sample) override;
  void ApplyCursor(bool visible, bool locked) override;
  // By the keyboard layout the window's system has now.
  std::string KeyName(Key key) const override;

 private:
  struct Devices;
  const Log& log_;
  std::unique_ptr<Devices> devices_;
};

}  // namespace engine
