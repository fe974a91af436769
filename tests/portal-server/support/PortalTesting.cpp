/*
 * Gives a test its own portal API over an empty store and calls it in-process, with no socket
 * between. FreshDatabase empties the shared PostgreSQL cluster or names a new SQLite file, the
 * harness opens that store and builds the API on it, and Send turns plain arguments into a request
 * for Handle. PostgreSQL harnesses share one cluster, so building a second drops the tables of the
 * first.
 */
#include "support/PortalTesting.h"

#include <atomic>
#include <filesystem>

#include "portal-server/core/OpenStorage.h"
#include "portal-server/core/PostgresConnection.h"

namespace portal::testing {

ThrowawayCluster& SharedCluster() {
  static ThrowawayCluster cluster;
  return cluster;
}

std::string FreshDatabase(const std::string& kind) {
  if (kind == "postgresql") {
    PostgresConnection connection(SharedCluster().Uri());
    // Tables are dropped by name, so a table added to the schema must be added here too, or its
    // rows carry over into the next test.
    connection.Execute("DROP TABLE IF EXISTS scores, trophies, sessions, accounts, attempts, sign_in_addresses, verifications, score_proofs CASCADE");
    return SharedCluster().Uri();
  }
  // Counts the files this process has made, portal-0.db, portal-1.db and so on, so two SQLite
  // harnesses in one test do not meet.
  static std::atomic<int> made = 0;
  const auto folder = std::filesystem::temp_directory_path() / ("murk-portal-test-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const auto file = folder / ("portal-" + std::to_string(made++) + ".db");
  // The folder is named by process id, which the system hands out again: what an earlier test left goes.
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
  return "sqlite:" + file.string();
}

ApiHarness::ApiHarness(const std::string& kind, AttemptLimits limits)
    // Scores here are the storage's contract, apart from verification (Verification_test.cpp).
    : ApiHarness(kind, PortalApi::Settings{.hashing = HashStrength::Minimum, .limits = limits, .verifyWorkers = 0,
                                           .acceptUnverified = true}) {}

// Members are built in the order the header declares them: the storage needs the database's name
// and the API needs the storage. The clock reads `now` through `this`, so a test moves time by
// setting it, and the harness must stay where it was built.
ApiHarness::ApiHarness(const std::string& kind, PortalApi::Settings settings)
    : database(FreshDatabase(kind)), storage(OpenStorage(database, 4)), api(*storage, std::move(settings), [this] { return now; }) {}

ApiResponse ApiHarness::Send(const std::string& method, const std::string& path, const std::string& body,
                             const std::string& token, const std::string& address) {
  ApiRequest request{.method = method, .path = path, .body = body, .remoteAddress = address};
  const auto query = path.find('?');
  // Takes one query pair only: "/v1/scores/0?limit=101" becomes the path "/v1/scores/0" and limit
  // = 101. An "&" would stay in the value, and nothing is percent-decoded.
  if (query != std::string::npos) {
    request.path = path.substr(0, query);
    const std::string pair = path.substr(query + 1);
    const auto equals = pair.find('=');
    request.query.emplace_back(pair.substr(0, equals), equals == std::string::npos ? "" : pair.substr(equals + 1));
  }
  if (!body.empty()) request.contentType = "application/json";
  if (!token.empty()) request.authorization = "Bearer " + token;
  return api.Handle(request);
}

std::string ApiHarness::SignUp(const std::string& name, const std::string& password) {
  const std::string credentials = nlohmann::json{{"name", name}, {"password", password}}.dump();
  // The answer is not checked. If signing up or in fails, the token comes back empty and later
  // requests go out unauthenticated.
  Send("POST", "/v1/accounts", credentials);
  return JsonOf(Send("POST", "/v1/sessions", credentials)).value("token", "");
}

// Exceptions are off: a body that is not JSON gives a discarded value instead of throwing here.
nlohmann::json JsonOf(const ApiResponse& response) { return nlohmann::json::parse(response.body, nullptr, false); }

}  // namespace portal::testing
