#pragma once

#include <cstdint>
#include <string_view>

#include "platform/Prefs.h"

namespace murk {

// The CRC-32 the store keeps beside each value, over its key, its type and the value as the game reads it
// (every NaN alike, as SQLite keeps none), so a flipped bit in any of them shows.
std::uint32_t ValueChecksum(std::string_view key, const PrefValue& value);

}  // namespace murk
