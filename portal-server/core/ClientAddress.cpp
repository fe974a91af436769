/*
 * Works out which address stands for the sender of a request. Header entries are split and
 * trimmed, then each is brought to one canonical spelling before it is compared. The comparison is
 * plain string equality, so `trustedProxies` must be in that spelling too.
 */
#include "portal-server/core/ClientAddress.h"

#include <arpa/inet.h>

#include <algorithm>
#include <ranges>

#include "portal-server/core/SplitText.h"

namespace portal {

namespace {

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  // Blank text ends here; substr would throw on npos.
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

// The header's entries in order, over every copy of the header.
std::vector<std::string> Entries(const std::vector<std::string>& forwardedFor) {
  std::vector<std::string> entries;
  for (const std::string& header : forwardedFor)
    for (const std::string_view part : SplitText(header, ',')) entries.push_back(Trimmed(part));
  return entries;
}

}  // namespace

std::string CanonicalAddress(const std::string& text) {
  unsigned char bytes[16];
  char written[INET6_ADDRSTRLEN];
  for (const int family : {AF_INET, AF_INET6})
    if (inet_pton(family, text.c_str(), bytes) == 1 && inet_ntop(family, bytes, written, sizeof(written))) return written;
  return "";
}

std::string ClientAddress(const std::string& peer, const std::vector<std::string>& forwardedFor,
                          const std::vector<std::string>& trustedProxies) {
  const auto trusted = [&](const std::string& address) {
    return std::ranges::find(trustedProxies, address) != trustedProxies.end();
  };
  std::string client = CanonicalAddress(peer);
  if (client.empty()) client = peer;
  const std::vector<std::string> entries = Entries(forwardedFor);
  // With A and B trusted, peer A and the header "X, C, B" lead to B, then to C, and stop there: X
  // is never looked at. If every entry is trusted, the leftmost one is the result.
  for (auto entry = entries.rbegin(); entry != entries.rend() && trusted(client); ++entry) {
    const std::string address = CanonicalAddress(*entry);
    if (address.empty()) break;
    client = address;
  }
  return client;
}

}  // namespace portal
