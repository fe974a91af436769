/*
 * Tests an address by its scheme, its bytes and its host, and gives back a copy without trailing
 * slashes.
 */
#include "platform/portal/PortalAddress.h"

#include <algorithm>

namespace murk {

std::optional<std::string> PortalBaseAddress(std::string_view address) {
  std::size_t schemeEnd = 0;
  if (address.starts_with("http://"))
    schemeEnd = 7;
  else if (address.starts_with("https://"))
    schemeEnd = 8;
  else
    return std::nullopt;
  const bool clean = std::all_of(address.begin(), address.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte > 0x20 && byte < 0x7f && c != '?' && c != '#' && c != '@' && c != '\\';
  });
  while (address.size() > schemeEnd && address.back() == '/') address.remove_suffix(1);
  const std::string_view host = address.substr(schemeEnd, address.find('/', schemeEnd) - schemeEnd);
  if (!clean || host.empty() || host.front() == ':') return std::nullopt;
  return std::string(address);
}

}  // namespace murk
