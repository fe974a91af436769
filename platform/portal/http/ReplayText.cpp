/*
 * Packs three bytes at a time into a 24-bit group and writes it as four characters of six bits
 * each.
 */
#include "platform/portal/http/ReplayText.h"

#include <cstdint>

namespace murk {

std::string ReplayText(std::string_view bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t at = 0; at < bytes.size(); at += 3) {
    const std::size_t left = bytes.size() - at;
    std::uint32_t group = static_cast<std::uint8_t>(bytes[at]) << 16;
    if (left > 1) group |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 1])) << 8;
    if (left > 2) group |= static_cast<std::uint8_t>(bytes[at + 2]);
    text += kDigits[(group >> 18) & 63];
    text += kDigits[(group >> 12) & 63];
    // A short last group is padded: the single byte 0x4D gives indexes 19 and 16, so the text is
    // TQ==.
    text += left > 1 ? kDigits[(group >> 6) & 63] : '=';
    text += left > 2 ? kDigits[group & 63] : '=';
  }
  return text;
}

}  // namespace murk
