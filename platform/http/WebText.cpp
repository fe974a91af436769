/*
 * Walks the text from front to back and builds the cleaned copy as it goes. ReadSequence only
 * judges the sequence at the front; CleanWebText then copies it, drops it or puts the replacement
 * in its place, and shortens its view. Each round takes off at least one byte, so the loop ends
 * for every input.
 */
#include "platform/http/WebText.h"

#include <cstdint>

namespace murk {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the valid UTF-8 sequence at the start of `bytes` and its code point; 0 when invalid.
std::size_t ReadSequence(std::string_view bytes, char32_t& point) {
  // Needs at least one byte; CleanWebText's loop condition sees to that.
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) {
    point = lead;
    return 1;
  }
  std::size_t length = 0;
  char32_t smallest = 0;
  // C0 and C1 could only begin overlong pairs, and F5 upwards only points past U+10FFFF, so those
  // leads are refused outright.
  if (lead >= 0xC2 && lead <= 0xDF) length = 2, smallest = 0x80, point = lead & 0x1F;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3, smallest = 0x800, point = lead & 0x0F;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4, smallest = 0x10000, point = lead & 0x07;
  else return 0;
  if (bytes.size() < length) return 0;
  for (std::size_t at = 1; at < length; ++at) {
    const auto next = static_cast<unsigned char>(bytes[at]);
    if ((next & 0xC0) != 0x80) return 0;
    point = (point << 6) | (next & 0x3F);
  }
  const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
  // The bytes E0 80 AF give 0x2F, below the 0x800 a three-byte form must reach: overlong, so 0.
  return point < smallest || point > 0x10FFFF || surrogate ? 0 : length;
}

bool IsDroppedControl(char32_t point) {
  return (point < 0x20 && point != '\n') || point == 0x7F || (point >= 0x80 && point <= 0x9F);
}

}  // namespace

std::string CleanWebText(std::string_view bytes) {
  std::string clean;
  clean.reserve(bytes.size());
  while (!bytes.empty()) {
    char32_t point = 0;
    const std::size_t length = ReadSequence(bytes, point);
    if (length == 0) {
      clean += kReplacement;
      // Only one byte is skipped, so a good character after a broken lead survives: E2 41 gives
      // U+FFFD, then "A".
      bytes.remove_prefix(1);
      continue;
    }
    if (!IsDroppedControl(point)) clean.append(bytes.substr(0, length));
    bytes.remove_prefix(length);
  }
  return clean;
}

}  // namespace murk
