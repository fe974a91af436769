#pragma once

#include <string>
#include <vector>

namespace portal {

// The address a request is counted against. A connection's peer is the client, unless the peer is
// one of `trustedProxies`: then the client is the nearest address in `X-Forwarded-For` (read from
// the right, each trusted proxy adding its own peer) that is not a trusted proxy itself. Anyone can
// send the header, so it is read only from those proxies; an entry that is not an address ends the walk.
std::string ClientAddress(const std::string& peer, const std::vector<std::string>& forwardedFor,
                          const std::vector<std::string>& trustedProxies);

// The address in its one written form (inet_ntop's), or empty when `text` is not an IPv4 or IPv6 address.
std::string CanonicalAddress(const std::string& text);

}  // namespace portal
