/*
 * Forwards reads to the connected engine input; with none connected, axes read 0 and buttons read
 * as not pressed.
 */
#include "controls/HardwareInput.h"

#include <string>

#include "engine/core/Log.h"

namespace murk {

float HardwareInput::GetAxis(std::string_view name, bool raw) {
  const engine::Input* engineInput = input();
  if (!engineInput) return 0;
  return raw ? engineInput->GetAxisRaw(name) : engineInput->GetAxis(name);
}

bool HardwareInput::GetButton(std::string_view name) {
  const engine::Input* engineInput = input();
  return engineInput && engineInput->GetButton(name);
}

// `kRefusal` begins with a space, which separates it from the prefix.
void HardwareInput::Refuse() const { log().Error("controls:" + std::string(kRefusal)); }

}  // namespace murk
