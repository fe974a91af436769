/*
 * Folds a key, a one-letter type tag and the value's bytes into one running zlib CRC-32. Each
 * `Add` takes the sum so far and returns the next, so the order of the calls is part of the
 * result, and changing it makes checksums already stored stop matching.
 */
#include "platform/sqlite/desktop/ValueChecksum.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <string>
#include <variant>

namespace murk {
namespace {

// Little-endian, so a checksum means the same on every machine.
std::array<unsigned char, 4> BytesOf(std::uint32_t number) {
  return {static_cast<unsigned char>(number), static_cast<unsigned char>(number >> 8),
          static_cast<unsigned char>(number >> 16), static_cast<unsigned char>(number >> 24)};
}

uLong Add(uLong sum, const unsigned char* bytes, std::size_t size) {
  // zlib takes at most a uInt at a time.
  for (std::size_t done = 0; done < size;) {
    const uInt part = static_cast<uInt>(std::min<std::size_t>(size - done, 1u << 30));
    sum = crc32(sum, bytes + done, part);
    done += part;
  }
  return sum;
}

uLong Add(uLong sum, std::string_view text) {
  return Add(sum, reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

uLong Add(uLong sum, std::uint32_t number) {
  const auto bytes = BytesOf(number);
  return Add(sum, bytes.data(), bytes.size());
}

}  // namespace

std::uint32_t ValueChecksum(std::string_view key, const PrefValue& value) {
  // The length keeps key and value from running together: key "a" with text "tb" and key "at" with
  // text "b" would both feed "attb", but here they start with 1 and 2.
  uLong sum = Add(crc32(0, nullptr, 0), static_cast<std::uint32_t>(key.size()));
  sum = Add(sum, key);
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    sum = Add(Add(sum, "i"), static_cast<std::uint32_t>(*number));
  } else if (const auto* real = std::get_if<float>(&value)) {
    // A NaN adds its tag alone, with no bits; 0.0 and -0.0 have different bits and so different
    // sums.
    sum = std::isnan(*real) ? Add(sum, "n") : Add(Add(sum, "f"), std::bit_cast<std::uint32_t>(*real));
  } else {
    sum = Add(Add(sum, "t"), std::get<std::string>(value));
  }
  return static_cast<std::uint32_t>(sum);
}

}  // namespace murk
