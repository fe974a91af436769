// X-Forwarded-For is believed only from the trusted proxies, and only as far as they vouch.
#include "portal-server/core/ClientAddress.h"

#include <gtest/gtest.h>

namespace portal {
namespace {

// `forwardedFor` holds one string for each copy of the header, and each string may itself list
// several addresses separated by commas.
struct Case {
  const char* what;
  std::string peer;
  std::vector<std::string> forwardedFor;
  std::string expected;
};

TEST(ClientAddress, BelievesTheHeaderOnlyFromTrustedProxies) {
  const std::vector<std::string> trusted = {"10.0.0.5", "10.0.0.6", "::1"};
  const std::vector<Case> cases = {
      {"no header", "203.0.113.7", {}, "203.0.113.7"},
      {"untrusted peer's header ignored", "203.0.113.7", {"198.51.100.1"}, "203.0.113.7"},
      {"trusted proxy names the client", "10.0.0.5", {"198.51.100.1"}, "198.51.100.1"},
      {"a client's own forged entry on the left is not believed", "10.0.0.5", {"1.2.3.4, 198.51.100.1"}, "198.51.100.1"},
      {"a chain of trusted proxies", "10.0.0.5", {"198.51.100.1, 10.0.0.6"}, "198.51.100.1"},
      {"every copy of the header in order", "10.0.0.5", {"1.2.3.4", "198.51.100.1"}, "198.51.100.1"},
      {"garbage ends the walk", "10.0.0.5", {"198.51.100.1, not-an-address"}, "10.0.0.5"},
      {"trusted proxy without a header", "10.0.0.5", {}, "10.0.0.5"},
      {"IPv6 written one way", "::1", {"2001:DB8:0:0::1"}, "2001:db8::1"},
  };
  for (const Case& c : cases) EXPECT_EQ(ClientAddress(c.peer, c.forwardedFor, trusted), c.expected) << c.what;
  // An empty list trusts nobody, so even the proxy's address of the cases above counts as the
  // client itself.
  EXPECT_EQ(ClientAddress("10.0.0.5", {"198.51.100.1"}, {}), "10.0.0.5") << "nothing trusted without the option";
}

}  // namespace
}  // namespace portal
