#pragma once

#include "controls/VirtualInput.h"

namespace murk {

// The router's back-end for keyboards, mice, gamepads and headset controllers: reads are the engine's
// named input; virtual writes are refused, since no on-screen control drives real devices.
class HardwareInput : public VirtualInput {
 public:
  float GetAxis(std::string_view name, bool raw) override;
  bool GetButton(std::string_view name) override;
  void SetButtonDown(std::string_view) override { Refuse(); }
  void SetButtonUp(std::string_view) override { Refuse(); }
  void SetAxisPositive(std::string_view) override { Refuse(); }
  void SetAxisNegative(std::string_view) override { Refuse(); }
  void SetAxisZero(std::string_view) override { Refuse(); }
  void SetAxis(std::string_view, float) override { Refuse(); }
  void SetVirtualMousePositionX(float) override { Refuse(); }
  void SetVirtualMousePositionY(float) override { Refuse(); }
  void SetVirtualMousePositionZ(float) override { Refuse(); }

  static constexpr std::string_view kRefusal =
      " This is not possible to be called for standalone input. Please check your platform and code where this is "
      "called";

 private:
  void Refuse() const;
};

}  // namespace murk
