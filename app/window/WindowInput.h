#pragma once

#include "engine/input/InjectedInput.h"
#include "engine/input/sdl/SdlInput.h"

namespace murk {

// The window's input: the real devices, with what the console injects (buttons, axes, keys, mouse
// motion, fingers) laid on top, so the scripts made for headless runs steer the game on screen too.
class WindowInput : public engine::InjectedInput {
 public:
  explicit WindowInput(const engine::Log& log) : devices_(log) {}

  void Sample(engine::DeviceSample& sample) override;
  void ApplyCursor(bool visible, bool locked) override { devices_.ApplyCursor(visible, locked); }
  std::string KeyName(engine::Key key) const override { return devices_.KeyName(key); }
  // While the console overlay is open the keys are its own: the game sees only what is injected.
  void HoldDevices(bool held) { devicesHeld_ = held; }

 private:
  engine::SdlInput devices_;
  bool devicesHeld_ = false;
};

}  // namespace murk
