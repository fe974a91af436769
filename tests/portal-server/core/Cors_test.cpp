// Pages of other origins may read the portal's answers only when their origin is on the allow-list.
#include <gtest/gtest.h>

#include "portal-server/core/OpenStorage.h"
#include "support/PortalTesting.h"

namespace portal::testing {
namespace {

// Gives the first header of exactly this name, in this case of letters. A missing header and an
// empty one both give "", which is how the tests below check that a header is absent.
std::string HeaderIn(const ApiResponse& response, const std::string& name) {
  for (const auto& [key, value] : response.headers)
    if (key == name) return value;
  return "";
}

// A `preflightMethod` is given only for an OPTIONS request that asks leave for a later one; left
// empty, the request is a plain one.
ApiRequest FromOrigin(const std::string& method, const std::string& path, const std::string& origin,
                      const std::string& preflightMethod = "") {
  return ApiRequest{.method = method, .path = path, .origin = origin, .preflightMethod = preflightMethod};
}

TEST(Cors, OnlyAnOriginOnTheAllowListMayReadTheAnswers) {
  // Both APIs work on one storage and differ only in their allow-list, so a difference in their
  // answers comes from that setting. The storage is declared first and so outlives them.
  const auto storage = OpenStorage(FreshDatabase("sqlite"), 1);
  PortalApi closed(*storage, PortalApi::Settings{.hashing = HashStrength::Minimum}, [] { return 0; });
  PortalApi open(*storage, PortalApi::Settings{.hashing = HashStrength::Minimum, .allowedOrigins = {"https://play.example"}},
                 [] { return 0; });

  const ApiResponse byDefault = closed.Handle(FromOrigin("OPTIONS", "/v1/scores", "https://play.example", "POST"));
  // A refused preflight is still a 204. It is the missing Allow-Origin header that makes the
  // browser hold back the request.
  EXPECT_EQ(byDefault.status, 204);
  EXPECT_EQ(HeaderIn(byDefault, "Access-Control-Allow-Origin"), "") << "nothing is allowed by default";

  const ApiResponse preflight = open.Handle(FromOrigin("OPTIONS", "/v1/scores", "https://play.example", "POST"));
  EXPECT_EQ(preflight.status, 204);
  EXPECT_EQ(HeaderIn(preflight, "Access-Control-Allow-Origin"), "https://play.example");
  EXPECT_EQ(HeaderIn(preflight, "Access-Control-Allow-Methods"), "POST, OPTIONS");
  EXPECT_EQ(HeaderIn(preflight, "Access-Control-Allow-Headers"), "Authorization, Content-Type");
  // The answer depends on the Origin header, so a shared cache must keep one copy per origin, or
  // it could hand one origin's answer to another.
  EXPECT_EQ(HeaderIn(preflight, "Vary"), "Origin");

  const ApiResponse read = open.Handle(FromOrigin("GET", "/v1/session", "https://play.example"));
  EXPECT_EQ(read.status, 200);
  EXPECT_EQ(HeaderIn(read, "Access-Control-Allow-Origin"), "https://play.example");
  // Browsers hide most response headers from scripts of another origin unless they are named here,
  // and Retry-After is among the hidden ones.
  EXPECT_EQ(HeaderIn(read, "Access-Control-Expose-Headers"), "Retry-After");
  EXPECT_EQ(HeaderIn(read, "Access-Control-Allow-Methods"), "") << "only a preflight is told the methods";

  // The second origin starts with the allowed one, so a match by prefix would let it in. "null" is
  // what browsers send for opaque origins, and the empty string stands for a request without an
  // Origin.
  for (const char* other : {"https://evil.example", "https://play.example.evil", "null", ""})
    EXPECT_EQ(HeaderIn(open.Handle(FromOrigin("GET", "/v1/session", other)), "Access-Control-Allow-Origin"), "") << other;
}

}  // namespace
}  // namespace portal::testing
