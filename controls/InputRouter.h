#pragma once

#include <string_view>

namespace engine {
class Input;
}

namespace murk {

struct VirtualAxis;

// The one input facade of the process, kept across scene loads, through which the player's body reads
// its movement axes and "Run". It holds a touch and a hardware back-end; the one picked when the
// router is made answers everything. The router is made at program start, while `touchInputActive`
// is still false, so the hardware back-end answers in every build; the flag then only shows or hides
// the on-screen control rig. The router's state is process-wide; each Game starts it afresh (Reset).
class InputRouter {
 public:
  static inline bool touchInputActive = false;

  // A fresh router, as at program start: `touchInputActive` false, no virtual axes or buttons, the
  // hardware back-end answering and connected to nothing. Each Game calls it as it is made.
  static void Reset();

  // The engine input the hardware back-end reads; the body connects its engine's at start.
  static void Connect(engine::Input& input);

  static float GetAxis(std::string_view name, bool raw = false);
  static bool GetButton(std::string_view name);

  // For on-screen controls.
  static bool AxisExists(std::string_view name);
  static void RegisterVirtualAxis(std::string_view name);
  static void RegisterVirtualButton(std::string_view name);
  static void UnRegisterVirtualAxis(std::string_view name);
  static VirtualAxis* VirtualAxisReference(std::string_view name);
  static void SetButtonDown(std::string_view name);
  static void SetButtonUp(std::string_view name);
  static void SetAxisPositive(std::string_view name);
  static void SetAxisNegative(std::string_view name);
  static void SetAxisZero(std::string_view name);
  static void SetAxis(std::string_view name, float value);
  static void SetVirtualMousePositionX(float x);
  static void SetVirtualMousePositionY(float y);
  static void SetVirtualMousePositionZ(float z);
};

}  // namespace murk
