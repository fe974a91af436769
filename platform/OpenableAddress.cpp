/*
 * Checks an address by its scheme in either letter case, its first host character and its bytes.
 */
#include "platform/OpenableAddress.h"

#include <algorithm>
#include <cctype>

namespace murk {

bool IsOpenableAddress(std::string_view address) {
  auto startsWith = [&](std::string_view prefix) {
    return address.size() > prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), address.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(b)) == a; });
  };
  const std::size_t schemeLength = startsWith("https://") ? 8 : startsWith("http://") ? 7 : 0;
  if (schemeLength == 0) return false;
  if (address[schemeLength] == '/' || address[schemeLength] == '-') return false;
  return std::none_of(address.begin(), address.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up pass, so UTF-8 text is accepted.
    return byte <= ' ' || byte == 0x7f;
  });
}

}  // namespace murk
