#include "platform/Prefs.h"

namespace murk {

std::int32_t RaiseCounter(Prefs& prefs, std::string_view key) {
  // Computed wide and wrapped explicitly: a counter at the int maximum wraps, it never overflows.
  const auto raised = static_cast<std::uint32_t>(static_cast<std::int64_t>(prefs.GetInt(key)) + 1);
  const auto value = static_cast<std::int32_t>(raised);
  prefs.SetInt(key, value);
  return value;
}

}  // namespace murk
