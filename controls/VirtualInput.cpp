/*
 * Keeps the named axes and buttons of a back-end. Registering a name twice is logged as an error,
 * while removing or looking up an unknown axis passes quietly.
 */
#include "controls/VirtualInput.h"

#include "engine/core/Log.h"

namespace murk {

const engine::Log& VirtualInput::log() const {
  // Lets log() return a valid reference even before Connect has supplied an input.
  static const engine::Log unconnected;
  return input_ ? input_->log() : unconnected;
}

void VirtualInput::RegisterVirtualAxis(std::string_view name) {
  // emplace leaves an existing entry alone, so a repeated registration does not reset the axis's
  // value.
  if (!axes_.emplace(std::string(name), VirtualAxis{std::string(name)}).second)
    log().Error("controls: there is already a virtual axis named \"" + std::string(name) + "\"");
}

void VirtualInput::RegisterVirtualButton(std::string_view name) {
  if (!buttons_.emplace(std::string(name), false).second)
    log().Error("controls: there is already a virtual button named \"" + std::string(name) + "\"");
}

void VirtualInput::UnRegisterVirtualAxis(std::string_view name) {
  if (const auto found = axes_.find(name); found != axes_.end()) axes_.erase(found);
}

// The pointer stays good while other axes are added or removed, until this one is erased.
VirtualAxis* VirtualInput::VirtualAxisReference(std::string_view name) {
  const auto found = axes_.find(name);
  return found == axes_.end() ? nullptr : &found->second;
}

}  // namespace murk
