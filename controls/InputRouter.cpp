/*
 * Keeps one process-wide Router and forwards the static calls to its active back-end. The choice
 * between touch and hardware is made once, in Router's constructor, so changing `touchInputActive`
 * later does not switch back-ends. Reset replaces the whole Router, after which Connect must be
 * called again before the engine's input can be read.
 */
#include "controls/InputRouter.h"

#include <memory>

#include "controls/HardwareInput.h"
#include "controls/TouchInput.h"

namespace murk {
namespace {

// `activeInput` points into this same object, so a copied Router would still point at the
// original's back-end. It is held by pointer and replaced whole.
struct Router {
  TouchInput s_TouchInput;
  HardwareInput s_HardwareInput;
  VirtualInput* activeInput;

  Router()
      : activeInput(InputRouter::touchInputActive ? static_cast<VirtualInput*>(&s_TouchInput) : &s_HardwareInput) {}
};

// A function-local static is built on first use, so the router exists even when another file's
// static initialiser calls in first.
std::unique_ptr<Router>& Held() {
  static std::unique_ptr<Router> router = std::make_unique<Router>();
  return router;
}

Router& TheRouter() { return *Held(); }

VirtualInput& Active() { return *TheRouter().activeInput; }

// Made before any game code can set the flag.
[[maybe_unused]] const Router& madeAtProgramStart = TheRouter();

}  // namespace

void InputRouter::Reset() {
  // Must come before the new Router is made, because its constructor reads the flag to pick the
  // back-end.
  touchInputActive = false;
  Held() = std::make_unique<Router>();
}

// Both back-ends are connected, whichever one is active.
void InputRouter::Connect(engine::Input& input) {
  TheRouter().s_TouchInput.Connect(input);
  TheRouter().s_HardwareInput.Connect(input);
}

float InputRouter::GetAxis(std::string_view name, bool raw) { return Active().GetAxis(name, raw); }
bool InputRouter::GetButton(std::string_view name) { return Active().GetButton(name); }
bool InputRouter::AxisExists(std::string_view name) { return Active().AxisExists(name); }
void InputRouter::RegisterVirtualAxis(std::string_view name) { Active().RegisterVirtualAxis(name); }
void InputRouter::RegisterVirtualButton(std::string_view name) { Active().RegisterVirtualButton(name); }
void InputRouter::UnRegisterVirtualAxis(std::string_view name) { Active().UnRegisterVirtualAxis(name); }
VirtualAxis* InputRouter::VirtualAxisReference(std::string_view name) { return Active().VirtualAxisReference(name); }
void InputRouter::SetButtonDown(std::string_view name) { Active().SetButtonDown(name); }
void InputRouter::SetButtonUp(std::string_view name) { Active().SetButtonUp(name); }
void InputRouter::SetAxisPositive(std::string_view name) { Active().SetAxisPositive(name); }
void InputRouter::SetAxisNegative(std::string_view name) { Active().SetAxisNegative(name); }
void InputRouter::SetAxisZero(std::string_view name) { Active().SetAxisZero(name); }
void InputRouter::SetAxis(std::string_view name, float value) { Active().SetAxis(name, value); }
void InputRouter::SetVirtualMousePositionX(float x) { Active().SetVirtualMousePositionX(x); }
void InputRouter::SetVirtualMousePositionY(float y) { Active().SetVirtualMousePositionY(y); }
void InputRouter::SetVirtualMousePositionZ(float z) { Active().SetVirtualMousePositionZ(z); }

}  // namespace murk
