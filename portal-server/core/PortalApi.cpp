/*
 * Dispatches API requests to handler functions and turns their exceptions into replies. Handle is
 * the outer layer and calls Route, which searches a fixed table by path and method, then tries the
 * score paths whose tail varies. Handlers are plain functions that get what they need through the
 * one context_ built in the constructor. Refusals travel as a thrown ApiError, which Handle makes
 * into a reply.
 */
#include "portal-server/core/PortalApi.h"

#include <array>

#include "portal-server/core/AccountRoutes.h"
#include "portal-server/core/NewsRoutes.h"
#include "portal-server/core/ProgressRoutes.h"
#include "portal-server/core/Replies.h"

namespace portal {

namespace {

using Handler = ApiResponse (*)(ApiContext&, const ApiRequest&);

struct Route {
  const char* method;
  const char* path;
  Handler handler;
  bool takesBody;
  // A row that leaves this out gets the plain limit; Route looks at it only where takesBody is
  // true.
  std::size_t largestBody = PortalApi::kLargestPlainBody;
};

constexpr std::array kRoutes = {
    Route{"POST", "/v1/accounts", CreateAccount, true},   Route{"POST", "/v1/sessions", SignIn, true},
    Route{"GET", "/v1/session", CheckSession, false},     Route{"DELETE", "/v1/session", SignOut, false},
    Route{"POST", "/v1/trophies", UnlockTrophy, true},    Route{"GET", "/v1/trophies", ListTrophies, false},
    Route{"POST", "/v1/scores", AddScore, true, PortalApi::kLargestBody},          Route{"GET", "/v1/news", NewsText, false},
    Route{"GET", "/v1/news/picture", NewsPicture, false}, Route{"GET", "/v1/health", Health, false}};

constexpr std::string_view kTablePrefix = "/v1/scores/";
// GET /v1/scores/{table}/{name}/replay
constexpr std::string_view kReplaySuffix = "/replay";

void CheckBody(const ApiRequest& request, std::size_t largest) {
  if (request.body.size() > largest) throw ApiError(413, "body too large");
  const std::string& type = request.contentType;
  const std::string json = "application/json";
  // Parameters may follow after a semicolon: "application/json; charset=utf-8" passes, while
  // "application/jsonp" has a p at index 16 and is refused.
  if (!type.starts_with(json) || (type.size() > json.size() && type[json.size()] != ';'))
    throw ApiError(415, "body must be application/json");
}

}  // namespace

PortalApi::PortalApi(Storage& storage, Settings settings, std::function<std::int64_t()> now)
    : passwords_(settings.hashing),
      context_{.storage = storage,
               .passwords = passwords_,
               .limits = settings.limits,
               .now = std::move(now),
               .newsDir = std::move(settings.newsDir),
               .sessionSeconds = settings.sessionSeconds,
               .acceptUnverified = settings.acceptUnverified,
               .verdictWaitMs = settings.verdictWaitMs},
      log_(std::move(settings.log)) {
  if (settings.verifyWorkers <= 0) return;
  // settings.log has been moved from by now, so the workers must be given log_.
  verifiers_ = std::make_unique<VerificationWorkers>(storage, settings.verifier, settings.verifyWorkers, log_);
  // The callback captures this, so the object must stay at the address where it was built.
  context_.wakeVerifiers = [this] { verifiers_->Wake(); };
}

PortalApi::~PortalApi() = default;

ApiResponse PortalApi::Route(const ApiRequest& request) {
  bool pathKnown = false;
  for (const auto& route : kRoutes) {
    if (request.path != route.path) continue;
    pathKnown = true;
    // Another row may have the same path with this method: DELETE /v1/session first passes over
    // the GET row. pathKnown remembers the near miss, so that the final answer is 405 and not 404.
    if (request.method != route.method) continue;
    if (route.takesBody) CheckBody(request, route.largestBody);
    return route.handler(context_, request);
  }
  // "/v1/scores/7" leaves "7" as the rest, and "/v1/scores/7/bob/replay" hands "7/bob" to
  // RowReplay. The bare prefix names no table and falls through to 404.
  if (request.path.starts_with(kTablePrefix) && request.path.size() > kTablePrefix.size()) {
    if (request.method != "GET") throw ApiError(405, "method not allowed");
    const std::string rest = request.path.substr(kTablePrefix.size());
    if (rest.ends_with(kReplaySuffix)) return RowReplay(context_, request, rest.substr(0, rest.size() - kReplaySuffix.size()));
    return TopOfTable(context_, request, rest);
  }
  if (pathKnown) throw ApiError(405, "method not allowed");
  throw ApiError(404, "no such path");
}

ApiResponse PortalApi::Handle(const ApiRequest& request) {
  try {
    return Route(request);
  } catch (const ApiError& refused) {
    // Here the client reads the exception's own words. The two cases below send theirs to the log
    // and answer with a fixed text, so database and internal details stay on the server.
    return ErrorReply(refused.status, refused.what());
  } catch (const StorageUnavailable& failure) {
    log_(std::string("portal: database: ") + failure.what());
    ApiResponse unavailable = ErrorReply(503, "database unavailable");
    unavailable.headers.emplace_back("Retry-After", "1");
    return unavailable;
  } catch (const std::exception& fault) {
    // A fault of the server's own; the fuzz target holds the handlers to never reaching it.
    log_(std::string("portal: internal error: ") + fault.what());
    return ErrorReply(500, "internal error");
  }
}

}  // namespace portal
