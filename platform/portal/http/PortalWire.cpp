/*
 * Turns portal calls into HTTP requests and their answers into typed results. Each call builds a
 * request with Request and hands it to Send with a reader, which makes an Outcome of the answer: a
 * value, a failure text for the log, or both. Send fetches, runs the reader, then posts the
 * outcome to the main-thread queue, where the log, the session-ended handler and the caller's
 * callback run in that order. Calls that need no request post their answer to the same queue, so
 * callbacks never run inside the call that was given them.
 */
#include "platform/portal/http/PortalWire.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "platform/portal/http/ReplayText.h"

namespace murk {
namespace {

using nlohmann::json;

constexpr std::size_t kTokenLength = 64;
constexpr long kNoSession = 401;  // the portal's answer to a token without an open session
// Sent as the limit in TableTop's query and enforced again on the answer, so a longer list cannot
// grow the table.
constexpr int kTableRows = 10;

// Only a token of the portal's shape goes into a header: nothing read from the store can add lines to a request.
bool IsToken(std::string_view token) {
  // Exactly 64 lowercase hex digits: an empty string, uppercase digits or a line break all fail.
  return token.size() == kTokenLength &&
         std::all_of(token.begin(), token.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The answer's body as a JSON object, or nothing with the reason in `failure`.
std::optional<json> ObjectIn(const HttpResult& answer, std::string& failure) {
  if (!answer.ok) {
    failure = answer.error;
    return std::nullopt;
  }
  // With exceptions off, bad JSON comes back as a discarded value instead of throwing out of the
  // fetch callback. Valid JSON that is no object, such as [] or 5, is refused as well, since the
  // readers look fields up by name.
  json body = json::parse(answer.body, nullptr, false);
  if (body.is_discarded() || !body.is_object()) {
    failure = "the answer is not a JSON object";
    return std::nullopt;
  }
  return body;
}

// True only when the field is there with that type, so a later get cannot throw over a missing
// field or a wrong kind.
bool Has(const json& object, const char* field, json::value_t type) {
  const auto found = object.find(field);
  if (found == object.end()) return false;
  // The parser stores 5 as unsigned and -5 as signed, so comparing types directly would refuse
  // ordinary ids. This test takes both and still refuses 5.0.
  if (type == json::value_t::number_integer) return found->is_number_integer();
  return found->type() == type;
}

std::optional<PortalTableEntry> EntryFrom(const json& entry) {
  if (!entry.is_object() || !Has(entry, "rank", json::value_t::number_integer) ||
      !Has(entry, "name", json::value_t::string) || !Has(entry, "text", json::value_t::string))
    return std::nullopt;
  // Optional, unlike the three fields above: missing or not a boolean, it reads as not verified,
  // and the entry is kept.
  const bool verified = Has(entry, "verified", json::value_t::boolean) && entry["verified"].get<bool>();
  return PortalTableEntry{entry["rank"].get<std::int64_t>(), entry["name"].get<std::string>(),
                          entry["text"].get<std::string>(), verified};
}

// A path segment as the portal reads it: anything but unreserved characters percent-encoded, so no
// name the portal sent can reach another path or add a query.
std::string PathSegment(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string segment;
  for (const char c : text) {
    // std::isalnum is undefined for negative values, which a signed char gives for bytes from 0x80
    // up.
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
      segment += c;
    } else {
      segment += '%';
      // The high four bits, then the low four: '/' is 0x2F, so "a/b" becomes "a%2Fb". A UTF-8
      // letter is encoded byte by byte.
      segment += kHex[byte >> 4];
      segment += kHex[byte & 15];
    }
  }
  return segment;
}

// What the player reads in the sign-in window when the portal said no.
std::string ProblemFor(const HttpResult& answer, bool creating) {
  // Chosen by status alone, so an answer with status 200 but an unusable body falls to the default
  // text.
  switch (answer.status) {
    case 0: return "The portal cannot be reached. Try again later.";
    case 400:
      return creating ? "Names are 3 to 20 letters, digits, _ or -; passwords 8 to 128 characters."
                      : "Enter your name and password.";
    case 401: return "Wrong name or password.";
    case 409: return "That name is taken.";
    case 429: return "Too many tries. Try again later.";
    default: return "The portal is not answering as it should. Try again later.";
  }
}

}  // namespace

// The body bound comes to 65536 bytes; TableReplay replaces it for its own request.
HttpLimits PortalWire::DefaultLimits() {
  return {.connectTimeout = std::chrono::milliseconds(3000),
          .requestTimeout = std::chrono::milliseconds(8000),
          .lowSpeedBytesPerSecond = 64,
          .lowSpeedTime = std::chrono::seconds(4),
          .maxRedirects = 0,
          .maxBodyBytes = 64 * 1024};
}

PortalWire::PortalWire(std::string base, MainThreadQueue& results, LogSink log, HttpLimits limits)
    : base_(std::move(base)), results_(results), log_(std::move(log)), limits_(limits) {}

PortalNews PortalWire::News() const {
  // The base is "scheme://host", with ":port" after a name, an address or a bracketed IPv6 address.
  const std::size_t hostStart = base_.find("://") + 3;
  const std::size_t portAt = base_.find(':', base_[hostStart] == '[' ? base_.find(']', hostStart) : hostStart);
  return {.text = base_ + "/v1/news",
          .picture = base_ + "/v1/news/picture",
          .host = base_.substr(hostStart, portAt == std::string::npos ? std::string::npos : portAt - hostStart)};
}

HttpRequest PortalWire::Request(std::string_view path, const std::string& token) const {
  HttpRequest request{.address = base_ + std::string(path), .limits = limits_};
  // A string that is not a token is left out without an error: the request goes out unsigned and
  // the portal decides.
  if (IsToken(token)) request.headers.push_back("Authorization: Bearer " + token);
  return request;
}

// The reader's failure text goes to the log only; the caller learns of it through an empty value
// or through what the reader put in the value.
template <class T>
void PortalWire::Send(HttpRequest request, std::string what, Reader<T> read, std::function<void(std::optional<T>)> done) {
  // Taken before Content-Type is added, or every post would seem to carry a token. It matters for
  // a 401: to a sign-in it means a wrong password, and only to a request with a token that the
  // session has ended.
  const bool carriesToken = !request.headers.empty();
  if (request.post) request.headers.push_back("Content-Type: application/json");
  // Captures copies and no `this`; the queue alone is held by reference, so it must outlive the
  // fetch.
  http_.Fetch(std::move(request), [&results = results_, log = log_, ended = carriesToken ? sessionEnded_ : nullptr,
                                   what = std::move(what), read = std::move(read), done = std::move(done)](HttpResult answer) {
    // Failed answers reach the reader too, so each reader tests answer.ok, itself or through
    // ObjectIn.
    Outcome<T> outcome = read(answer);
    // Mutable, so that the outcome's value can be moved out to `done`.
    results.Post([log, ended = answer.status == kNoSession ? ended : nullptr, what, outcome = std::move(outcome), done]() mutable {
      if (!outcome.failure.empty() && log) log("portal: " + what + " failed: " + outcome.failure);
      // Before `done`, since HttpPortal's callbacks look at the flag this sets to decide on the
      // notice.
      if (ended) ended();
      if (done) done(std::move(outcome.value));
    });
  });
}

void PortalWire::CheckSession(const std::string& token, std::function<void(std::optional<Session>)> done) {
  // Without a sign-in of the portal's shape this client has no user to confirm: the answer is absent,
  // as for a player who never signed in. (The portal would say "no session" without error, which the
  // game would take for a sign-in.) It still arrives in a later frame.
  if (!IsToken(token)) {
    results_.Post([done = std::move(done)] {
      if (done) done(std::nullopt);
    });
    return;
  }
  Send<Session>(Request("/v1/session", token), "the session check",
                [](const HttpResult& answer) {
                  // Three results: {"open":true} and {"open":false} both give a session, while a
                  // failed or unreadable answer gives none. The caller must keep the last two
                  // apart, as only a clear false means the session is closed. A missing name stays
                  // empty and is no failure.
                  Outcome<Session> outcome;
                  if (auto body = ObjectIn(answer, outcome.failure)) {
                    if (Has(*body, "open", json::value_t::boolean))
                      outcome.value = Session{.open = (*body)["open"].get<bool>(),
                                              .name = Has(*body, "name", json::value_t::string)
                                                          ? (*body)["name"].get<std::string>()
                                                          : std::string()};
                    else
                      outcome.failure = "the answer has no \"open\"";
                  }
                  return outcome;
                },
                std::move(done));
}

void PortalWire::SignOut(const std::string& token, std::function<void(bool)> done) {
  if (!IsToken(token)) {  // no session to end
    // Posted and not called here, so `done` comes later whether or not there was a session.
    results_.Post([done = std::move(done)] {
      if (done) done(true);
    });
    return;
  }
  HttpRequest request = Request("/v1/session", token);
  // Same path as the session check; this flag is what makes the request end the session.
  request.removes = true;
  Send<bool>(std::move(request), "the sign-out",
             [](const HttpResult& answer) {
               Outcome<bool> outcome;
               // The body is not read: a successful status is enough.
               if (answer.ok)
                 outcome.value = true;
               else
                 outcome.failure = answer.error;
               return outcome;
             },
             [done = std::move(done)](std::optional<bool> ended) {
               if (done) done(ended.value_or(false));
             });
}

void PortalWire::UnlockTrophy(const std::string& token, int id, std::function<void(bool)> done) {
  HttpRequest request = Request("/v1/trophies", token);
  request.post = true;
  request.body = json{{"id", id}}.dump();
  Send<bool>(std::move(request), "the unlock of trophy " + std::to_string(id),
             [id](const HttpResult& answer) {
               Outcome<bool> outcome;
               if (auto body = ObjectIn(answer, outcome.failure)) {
                 // The portal must repeat the id: for trophy 7, {"id":7} is accepted, while
                 // {"id":8} or an object without an id counts as refused.
                 if (Has(*body, "id", json::value_t::number_integer) && (*body)["id"] == id)
                   outcome.value = true;
                 else
                   outcome.failure = "the answer names another trophy";
               }
               return outcome;
             },
             [done = std::move(done)](std::optional<bool> accepted) {
               // An absent value is a refusal to the caller, which gets a plain bool; the reason
               // is in the log.
               if (done) done(accepted.value_or(false));
             });
}

void PortalWire::AddScore(const std::string& token, int value, const std::string& text, int table,
                          const std::string& extraData, const std::string& replay, std::function<void(bool)> done) {
  HttpRequest request = Request("/v1/scores", token);
  request.post = true;
  json body = {{"table", table}, {"value", value}, {"text", text}, {"extra_data", extraData}};
  // The replay is raw bytes, which JSON text cannot hold as they are, so it goes through
  // ReplayText. Without a replay the field is absent, not empty.
  if (!replay.empty()) body["replay"] = ReplayText(replay);
  // Invalid UTF-8 in a text is replaced rather than thrown over.
  request.body = body.dump(-1, ' ', false, json::error_handler_t::replace);
  Send<bool>(std::move(request), "the score for table " + std::to_string(table),
             [table](const HttpResult& answer) {
               Outcome<bool> outcome;
               if (auto body = ObjectIn(answer, outcome.failure)) {
                 // As with trophies, the answer must name the table the score was sent to.
                 if (Has(*body, "table", json::value_t::number_integer) && (*body)["table"] == table)
                   outcome.value = true;
                 else
                   outcome.failure = "the answer names another table";
               }
               return outcome;
             },
             [done = std::move(done)](std::optional<bool> stored) {
               if (done) done(stored.value_or(false));
             });
}

void PortalWire::SignIn(const std::string& name, const std::string& password,
                        std::function<void(PortalSignInResult)> done) {
  // The empty token keeps an earlier sign-in's header off this request, so a 401 here never
  // reports a session as ended.
  HttpRequest request = Request("/v1/sessions", "");
  request.post = true;
  request.body = json{{"name", name}, {"password", password}}.dump(-1, ' ', false, json::error_handler_t::replace);
  Send<PortalSignInResult>(std::move(request), "the sign-in",
                           [](const HttpResult& answer) {
                             Outcome<PortalSignInResult> outcome;
                             // Filled from the start, so that even a failure carries a value whose
                             // `problem` the window can show.
                             outcome.value.emplace();
                             auto body = ObjectIn(answer, outcome.failure);
                             // The token is checked for its shape before it is handed on: one that
                             // IsToken refuses would be stored and then left out of every later
                             // request.
                             if (body && Has(*body, "token", json::value_t::string) &&
                                 IsToken((*body)["token"].get<std::string>()) &&
                                 Has(*body, "name", json::value_t::string)) {
                               outcome.value->token = (*body)["token"].get<std::string>();
                               outcome.value->name = (*body)["name"].get<std::string>();
                             } else {
                               // When there is no body, ObjectIn has already put its reason in
                               // `failure`, and this keeps it.
                               if (body) outcome.failure = "the answer holds no session token";
                               outcome.value->problem = ProblemFor(answer, false);
                             }
                             return outcome;
                           },
                           [done = std::move(done)](std::optional<PortalSignInResult> result) {
                             if (done) done(result.value_or(PortalSignInResult{.problem = "no answer"}));
                           });
}

void PortalWire::CreateAccount(const std::string& name, const std::string& password,
                               std::function<void(PortalSignInResult)> done) {
  HttpRequest request = Request("/v1/accounts", "");
  request.post = true;
  request.body = json{{"name", name}, {"password", password}}.dump(-1, ' ', false, json::error_handler_t::replace);
  Send<PortalSignInResult>(std::move(request), "the new account",
                           [](const HttpResult& answer) {
                             Outcome<PortalSignInResult> outcome;
                             outcome.value.emplace();
                             auto body = ObjectIn(answer, outcome.failure);
                             // Success needs only the name and leaves `token` empty; HttpPortal
                             // signs in afterwards to get one.
                             if (body && Has(*body, "name", json::value_t::string))
                               outcome.value->name = (*body)["name"].get<std::string>();
                             else
                               outcome.value->problem = ProblemFor(answer, true);
                             return outcome;
                           },
                           [done = std::move(done)](std::optional<PortalSignInResult> result) {
                             if (done) done(result.value_or(PortalSignInResult{.problem = "no answer"}));
                           });
}

void PortalWire::Trophies(const std::string& token,
                          std::function<void(std::optional<std::vector<PortalTrophyState>>)> done) {
  using States = std::vector<PortalTrophyState>;
  Send<States>(Request("/v1/trophies", token), "the trophy list",
               [](const HttpResult& answer) {
                 Outcome<States> outcome;
                 auto body = ObjectIn(answer, outcome.failure);
                 if (!body) return outcome;
                 // On this non-const object a missing field is added as null, which then fails the
                 // is_array tests below.
                 const json& list = (*body)["trophies"];
                 States states;
                 for (const json& trophy : list.is_array() ? list : json::array()) {
                   // A malformed trophy is skipped and the rest of the list still counts.
                   if (!trophy.is_object() || !Has(trophy, "id", json::value_t::number_integer) ||
                       !Has(trophy, "unlocked", json::value_t::boolean))
                     continue;
                   states.push_back({trophy["id"].get<int>(), trophy["unlocked"].get<bool>()});
                 }
                 // An empty list is a valid answer and gives an empty vector; only a missing or
                 // wrong field gives no value.
                 if (list.is_array())
                   outcome.value = std::move(states);
                 else
                   outcome.failure = "the answer has no trophy list";
                 return outcome;
               },
               std::move(done));
}

void PortalWire::TableTop(const std::string& token, int table,
                          std::function<void(std::optional<PortalTableTop>)> done) {
  const std::string path = "/v1/scores/" + std::to_string(table) + "?limit=" + std::to_string(kTableRows);
  Send<PortalTableTop>(Request(path, token), "score table " + std::to_string(table),
                       [table](const HttpResult& answer) {
                         Outcome<PortalTableTop> outcome;
                         auto body = ObjectIn(answer, outcome.failure);
                         if (!body) return outcome;
                         const json& entries = (*body)["entries"];
                         if (!entries.is_array()) {
                           outcome.failure = "the answer has no entries";
                           return outcome;
                         }
                         // The table number is the one asked for, not one read from the answer.
                         PortalTableTop top{.table = table};
                         // Entries that cannot be read are skipped and do not use up one of the
                         // ten rows; the portal's order is kept.
                         for (const json& entry : entries)
                           if (auto read = EntryFrom(entry); read && top.entries.size() < kTableRows)
                             top.entries.push_back(std::move(*read));
                         // EntryFrom refuses anything but an object, so an "own" of null gives no
                         // entry, just as a missing one does.
                         if (body->contains("own")) top.own = EntryFrom((*body)["own"]);
                         outcome.value = std::move(top);
                         return outcome;
                       },
                       std::move(done));
}

void PortalWire::TableReplay(int table, const std::string& name, std::function<void(std::optional<std::string>)> done) {
  // The name came from the portal's table and may hold any characters, hence PathSegment. No token
  // is sent.
  HttpRequest request = Request("/v1/scores/" + std::to_string(table) + "/" + PathSegment(name) + "/replay", "");
  // Changes this request's copy of the limits only; limits_ keeps the smaller requests' bound.
  request.limits.maxBodyBytes = kLargestTableReplay;
  Send<std::string>(std::move(request), "the replay of " + name + " on table " + std::to_string(table),
                    [](const HttpResult& answer) {
                      Outcome<std::string> outcome;
                      // The body is passed on as raw bytes, neither parsed nor checked here, so an
                      // empty body is still a value.
                      if (answer.ok)
                        outcome.value = answer.body;
                      else
                        outcome.failure = answer.error;
                      return outcome;
                    },
                    std::move(done));
}

}  // namespace murk
