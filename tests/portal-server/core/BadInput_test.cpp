// Every malformed request gets a 4xx with its one-line reason, never a 500.
#include <gtest/gtest.h>

#include "support/PortalTesting.h"

namespace portal::testing {
namespace {

// One row of the table: the request to send and the answer it must get. `what` is printed only
// when an expectation fails, and `reason` is compared with the whole "error" text, so rewording a
// message in the API means changing its row here.
struct BadRequest {
  const char* what;
  const char* method;
  const char* path;
  // An owned string, since some rows build their body, such as 5000 spaces or an extra_data of 257
  // bytes, one past its limit of 256.
  std::string body;
  int status;
  const char* reason;
};

TEST(BadInput, EachGetsItsStatusAndReason) {
  ApiHarness portal("sqlite");
  // A real token goes with every row, so that a route that asks for a sign-in judges the input
  // rather than answering 401.
  const std::string token = portal.SignUp("Tester");
  const std::vector<BadRequest> cases = {
      {"not JSON", "POST", "/v1/scores", "{value: 1}", 400, "body is not valid JSON in UTF-8"},
      {"trailing bytes", "POST", "/v1/scores", R"({"value":1,"text":"1"} x)", 400, "body is not valid JSON in UTF-8"},
      {"bad UTF-8", "POST", "/v1/scores", "{\"value\":1,\"text\":\"\xff\xfe\"}", 400, "body is not valid JSON in UTF-8"},
      {"lone surrogate", "POST", "/v1/scores", R"({"value":1,"text":"\ud800"})", 400, "body is not valid JSON in UTF-8"},
      {"not an object", "POST", "/v1/trophies", "[107622]", 400, "body must be a JSON object"},
      {"unknown field", "POST", "/v1/trophies", R"({"id":107622,"admin":true})", 400, "unknown field 'admin'"},
      {"field twice", "POST", "/v1/trophies", R"({"id":107622,"id":107623})", 400, "field 'id' is given twice"},
      {"unknown field with a newline", "POST", "/v1/trophies", R"({"id":107622,"a\nb":1})", 400,
       "unknown field (a name not shown)"},
      {"missing field", "POST", "/v1/scores", R"({"value":5})", 400, "field 'text' is missing"},
      {"string for int", "POST", "/v1/trophies", R"({"id":"107622"})", 400, "field 'id' must be an integer"},
      {"float for int", "POST", "/v1/scores", R"({"value":1.5,"text":"1"})", 400, "field 'value' must be an integer"},
      {"huge number", "POST", "/v1/scores", R"({"value":99999999999999999999999,"text":"1"})", 400,
       "field 'value' must be an integer"},
      {"beyond 32 bits", "POST", "/v1/scores", R"({"value":4294967296,"text":"1"})", 400,
       "field 'value' is not a 32-bit integer"},
      {"beyond 64 bits unsigned", "POST", "/v1/trophies", R"({"id":18446744073709551615})", 400,
       "field 'id' is not a 32-bit integer"},
      {"number for text", "POST", "/v1/scores", R"({"value":1,"text":1})", 400, "field 'text' must be a string"},
      {"control character", "POST", "/v1/scores", R"({"value":1,"text":"a\nb"})", 400,
       "field 'text' has control characters"},
      {"long extra data", "POST", "/v1/scores", R"({"value":1,"text":"1","extra_data":")" + std::string(257, 'x') + "\"}",
       400, "field 'extra_data' must be 0 to 256 bytes"},
      {"table as text", "POST", "/v1/scores", R"({"table":"0","value":1,"text":"1"})", 400,
       "field 'table' must be an integer"},
      {"body too large", "POST", "/v1/trophies", std::string(5000, ' '), 413, "body too large"},
      // A score carries its run's replay: its body may be larger, to a bound of its own.
      {"score body too large", "POST", "/v1/scores", std::string(PortalApi::kLargestBody + 1, ' '), 413, "body too large"},
      {"unknown path", "GET", "/v1/nothing", "", 404, "no such path"},
      {"wrong method", "PUT", "/v1/session", "", 405, "method not allowed"},
      {"unknown table", "GET", "/v1/scores/7", "", 404, "unknown score table"},
      {"table not a number", "GET", "/v1/scores/-0", "", 404, "unknown score table"},
      {"bad limit", "GET", "/v1/scores/0?limit=101", "", 400, "limit must be an integer from 1 to 100"},
      {"unknown query", "GET", "/v1/scores/0?order=asc", "", 400, "unknown query parameter"},
      {"short name", "POST", "/v1/accounts", R"({"name":"ab","password":"a fine password"})", 400,
       "name must be 3 to 20 letters, digits, '_' or '-'"},
      {"name with a space", "POST", "/v1/accounts", R"({"name":"a b c","password":"a fine password"})", 400,
       "name must be 3 to 20 letters, digits, '_' or '-'"},
      {"short password", "POST", "/v1/accounts", R"({"name":"abcd","password":"short"})", 400,
       "password must be 8 to 128 bytes"},
      {"long password", "POST", "/v1/sessions", R"({"name":"abcd","password":")" + std::string(129, 'p') + "\"}", 400,
       "field 'password' must be 0 to 128 bytes"},
  };
  // All rows share one portal and one account. As each request is refused and should leave nothing
  // behind, their order does not matter, and EXPECT lets the rest run after a row fails.
  for (const BadRequest& c : cases) {
    const ApiResponse response = portal.Send(c.method, c.path, c.body, token);
    EXPECT_EQ(response.status, c.status) << c.what;
    // A JSON object without "error" compares as an empty string. An answer that is not a JSON
    // object makes value() throw, which ends the test at that row.
    EXPECT_EQ(JsonOf(response).value("error", ""), c.reason) << c.what;
  }
}

TEST(BadInput, RequestsWithoutJsonOrWithABadTokenAreRefused) {
  ApiHarness portal("sqlite");
  // Built by hand and given to Handle directly, because Send would label any body application/json
  // and put "Bearer " before any token.
  ApiRequest plain{.method = "POST", .path = "/v1/accounts", .contentType = "text/plain",
                   .body = R"({"name":"abcd","password":"a fine password"})"};
  EXPECT_EQ(portal.api.Handle(plain).status, 415);
  ApiRequest badToken{.method = "GET", .path = "/v1/session", .authorization = "Bearer xyz"};
  EXPECT_EQ(portal.api.Handle(badToken).status, 400);
  ApiRequest basic{.method = "GET", .path = "/v1/trophies", .authorization = "Basic " + std::string(64, 'a')};
  EXPECT_EQ(portal.api.Handle(basic).status, 400);
  // With no token Send leaves the authorization empty, which is answered 401: the sign-in is
  // missing. The headers above were present but malformed, hence their 400.
  EXPECT_EQ(portal.Send("GET", "/v1/trophies").status, 401);
  EXPECT_EQ(portal.Send("DELETE", "/v1/session").status, 401);
}

}  // namespace
}  // namespace portal::testing
