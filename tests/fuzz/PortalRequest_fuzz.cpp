// Fuzzes the portal's request parsing and checking: any request must get an answer of a known
// status with a JSON body, never a 500 or a crash. Build and run: see docs/PORTAL.md.
// Input: the method, the path with its query, the Authorization header ("T" for a signed-in
// player's token, empty for none), one a line; the rest is the body.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "portal-server/core/OpenStorage.h"
#include "portal-server/core/PortalApi.h"

namespace {

// A trap stops the process even in builds where NDEBUG switches assert off, so the fuzzer keeps
// the input that broke a promise.
void Require(bool promise) {
  if (!promise) __builtin_trap();
}

struct Portal {
  // Nothing here removes the database file, so a later run may find the account already made. The
  // first answer is therefore ignored; only the sign-in that follows has to succeed. The clock
  // returns a constant, so no time passes between inputs.
  Portal()
      : storage(portal::OpenStorage("sqlite:" + (std::filesystem::temp_directory_path() / "murk-portal-fuzz.db").string(), 1)),
        api(*storage, portal::PortalApi::Settings{.hashing = portal::HashStrength::Minimum, .verifyWorkers = 0, .verdictWaitMs = 0}, [] { return 1'700'000'000; }) {
    const std::string credentials = R"({"name":"fuzzer","password":"fuzzing password"})";
    api.Handle({.method = "POST", .path = "/v1/accounts", .contentType = "application/json", .body = credentials});
    const auto signedIn = api.Handle({.method = "POST", .path = "/v1/sessions", .contentType = "application/json", .body = credentials});
    token = nlohmann::json::parse(signedIn.body).value("token", "");
  }
  // Declared before `api`, which is built on `*storage` and so must be destroyed first.
  std::unique_ptr<portal::Storage> storage;
  portal::PortalApi api;
  std::string token;
};

// Takes one line off the front of `input`. Without a newline the whole rest is the line and
// `input` ends up empty, so a short input just gives empty fields: "GET\n/v1" yields "GET", then
// "/v1", then "".
std::string_view Line(std::string_view& input) {
  const auto end = input.find('\n');
  const std::string_view line = input.substr(0, end);
  input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
  return line;
}

// The calls to Line must stay in this order, since each one moves `input` on; what is left after
// three is the body. Everything after the first '?' becomes a single pair, cut at its first '=':
// "/a?x=1&y=2" gives the path "/a" and the pair "x", "1&y=2".
portal::ApiRequest RequestFrom(std::string_view input, const std::string& token) {
  portal::ApiRequest request{.method = std::string(Line(input)), .contentType = "application/json"};
  const std::string_view target = Line(input);
  const auto query = target.find('?');
  request.path = std::string(target.substr(0, query));
  if (query != std::string_view::npos) {
    const std::string_view pair = target.substr(query + 1);
    const auto equals = pair.find('=');
    request.query.emplace_back(std::string(pair.substr(0, equals)),
                               equals == std::string_view::npos ? "" : std::string(pair.substr(equals + 1)));
  }
  const std::string_view authorization = Line(input);
  if (authorization == "T") request.authorization = "Bearer " + token;
  else if (!authorization.empty()) request.authorization = std::string(authorization);
  request.body = std::string(input);
  return request;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Built on the first input and kept for the whole run, so what one request stores is there for
  // the next.
  static Portal portal;
  const portal::ApiRequest request =
      RequestFrom(std::string_view(reinterpret_cast<const char*>(data), size), portal.token);
  const portal::ApiResponse response = portal.api.Handle(request);
  Require(response.status != 500);
  Require((response.status >= 200 && response.status < 300) || (response.status >= 400 && response.status < 500));
  if (response.contentType == "application/json" && !response.body.empty()) {
    // With exceptions off, malformed JSON parses to a discarded value, which is no object, so the
    // next line traps on it.
    const auto body = nlohmann::json::parse(response.body, nullptr, false);
    Require(body.is_object());
    Require(response.status < 400 || (body.contains("error") && body["error"].is_string() &&
                                      body["error"].get<std::string>().find('\n') == std::string::npos));
  }
  return 0;
}
