/*
 * Finds axes and buttons by name for the getters and setters. The references returned point into a
 * std::map, so they stay good while further names are added.
 */
#include "controls/TouchInput.h"

namespace murk {

float TouchInput::GetAxis(std::string_view name, bool) { return Axis(name).value; }

VirtualAxis& TouchInput::Axis(std::string_view name) {
  auto found = axes_.find(name);
  if (found == axes_.end()) found = axes_.emplace(std::string(name), VirtualAxis{std::string(name)}).first;
  return found->second;
}

bool& TouchInput::Button(std::string_view name) {
  auto found = buttons_.find(name);
  if (found == buttons_.end()) found = buttons_.emplace(std::string(name), false).first;
  return found->second;
}

}  // namespace murk
