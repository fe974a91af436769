/*
 * Answers the account and session requests. Both password routes parse the credentials, reserve a
 * try in the storage and only then touch the password hashing, so a refused try costs no hash. A
 * sign-in hands out a new token but stores its hash, and later requests send the token as a bearer
 * header, which SessionOf hashes again to find the session. Refusals are thrown as ApiError,
 * except a try over the limit, whose reply carries a Retry-After header.
 */
#include "portal-server/core/AccountRoutes.h"

#include "portal-server/core/JsonBody.h"
#include "portal-server/core/Replies.h"
#include "portal-server/core/Tokens.h"

namespace portal {

namespace {

struct Credentials {
  std::string name;
  std::string password;
};

Credentials CredentialsIn(const ApiRequest& request) {
  const JsonBody body(request.body, {"name", "password"});
  Credentials credentials{.name = body.Text("name", 0, 64), .password = body.Text("password", 0, 128)};
  if (!IsValidName(credentials.name))
    throw ApiError(400, "name must be 3 to 20 letters, digits, '_' or '-'");
  if (credentials.password.size() < 8) throw ApiError(400, "password must be 8 to 128 bytes");
  return credentials;
}

// The token of an `Authorization: Bearer TOKEN` header; nullopt without the header.
std::optional<std::string> BearerToken(const ApiRequest& request) {
  if (!request.authorization) return std::nullopt;
  const std::string prefix = "Bearer ";
  const std::string& header = *request.authorization;
  // The prefix match is exact, so another scheme, or `bearer` in lower case, is answered with 400
  // and not treated as a missing header.
  if (!header.starts_with(prefix) || !IsTokenShaped(std::string_view(header).substr(prefix.size())))
    throw ApiError(400, "authorization must be 'Bearer' and 64 hex digits");
  return header.substr(prefix.size());
}

ApiResponse TooMany(const std::string& reason, const AttemptVerdict& verdict) {
  ApiResponse refused = ErrorReply(429, reason);
  refused.headers.emplace_back("Retry-After", std::to_string(verdict.retryAfter));
  return refused;
}

}  // namespace

ApiResponse CreateAccount(ApiContext& context, const ApiRequest& request) {
  const Credentials credentials = CredentialsIn(request);
  const AttemptVerdict verdict = context.storage.ReserveCreation(request.remoteAddress, context.limits, context.now());
  if (!verdict.Taken()) return TooMany("too many accounts made from this address, try again later", verdict);
  const std::string hash = context.passwords.Hash(credentials.password);
  // The insert itself tells whether the name is free; a lookup beforehand could be out of date by
  // now. The reserved creation is not given back on a 409, so that request counts towards the
  // address's limit too.
  if (!context.storage.CreateAccount(credentials.name, NameKey(credentials.name), hash, context.now()))
    throw ApiError(409, "name taken");
  return JsonReply(201, {{"name", credentials.name}});
}

ApiResponse SignIn(ApiContext& context, const ApiRequest& request) {
  const Credentials credentials = CredentialsIn(request);
  const std::string key = NameKey(credentials.name);
  // Counted as a failure until the password matches, so guesses sent at once are all counted.
  const AttemptVerdict verdict = context.storage.ReserveSignIn(key, request.remoteAddress, context.limits, context.now());
  if (!verdict.Taken()) return TooMany("too many failed sign-ins, try again later", verdict);
  const auto account = context.storage.FindAccount(key);
  // An unknown name still goes through a password check, whose outcome the comma expression
  // replaces with false. It then gets the same 401 as a wrong password, so the reply does not tell
  // which names exist.
  const bool matches = account ? context.passwords.Matches(account->passwordHash, credentials.password)
                               : (context.passwords.MatchNone(credentials.password), false);
  if (!matches) throw ApiError(401, "wrong name or password");
  // Without this the reserved try would go on counting as a failure, and correct sign-ins would
  // use up the limits.
  context.storage.ConfirmSignIn(verdict.tryId, key, request.remoteAddress);
  const std::int64_t now = context.now();
  context.storage.PurgeSessions(account->id, now);
  const std::string token = NewToken();
  // With the default of 30 days, a sign-in at second 1,000,000 expires at 3,592,000.
  const std::int64_t expiresAt = now + context.sessionSeconds;
  context.storage.OpenSession(TokenHash(token), account->id, expiresAt);
  return JsonReply(200, {{"token", token}, {"name", account->name}, {"expires_at", expiresAt}});
}

std::optional<SessionRecord> SessionOf(ApiContext& context, const ApiRequest& request) {
  const auto token = BearerToken(request);
  // No header and no open session look alike to the caller; only a malformed header throws.
  if (!token) return std::nullopt;
  return context.storage.FindSession(TokenHash(*token), context.now());
}

SessionRecord RequireSession(ApiContext& context, const ApiRequest& request) {
  const auto session = SessionOf(context, request);
  if (!session) throw ApiError(401, "not signed in");
  return *session;
}

ApiResponse CheckSession(ApiContext& context, const ApiRequest& request) {
  const auto session = SessionOf(context, request);
  // Having no session is a normal answer to this question, hence 200 and not the 401 of
  // RequireSession.
  if (!session) return JsonReply(200, {{"open", false}});
  return JsonReply(200, {{"open", true}, {"name", session->name}, {"expires_at", session->expiresAt}});
}

ApiResponse SignOut(ApiContext& context, const ApiRequest& request) {
  const auto token = BearerToken(request);
  // Only the token is required, not an open session, so signing out with an expired one is not
  // refused here.
  if (!token) throw ApiError(401, "no session token");
  context.storage.EndSession(TokenHash(*token));
  return ApiResponse{.status = 204, .contentType = "", .body = ""};
}

}  // namespace portal
