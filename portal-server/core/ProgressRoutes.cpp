/*
 * Answers the requests for trophies and score tables: unlocking and listing trophies, posting a
 * score, reading a table's top and fetching a row's replay. A handler checks the request, throws
 * ApiError with the status for a refusal, and otherwise works on the storage in the context. A
 * score with a replay is queued for the verifiers, and the handler polls the storage for their
 * verdict. A score without one is stored directly, if the settings allow that.
 */
#include "portal-server/core/ProgressRoutes.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "portal-server/core/AccountRoutes.h"
#include "portal-server/core/Base64.h"
#include "portal-server/core/PortalApi.h"
#include "portal-server/core/JsonBody.h"
#include "portal-server/core/Replies.h"
#include "progress/ScoreTables.h"
#include "progress/Trophies.h"

namespace portal {

namespace {

// The highest honest score of a table; nullopt for a table the portal does not keep.
std::optional<std::int32_t> HighestOn(std::int64_t table) {
  if (table == murk::kNormalScoring.table) return murk::kHighestNormalScore;
  if (table == murk::kDeafScoring.table) return murk::kHighestDeafScore;
  return std::nullopt;
}

nlohmann::json EntryJson(const ScoreEntry& entry) {
  return {{"rank", entry.rank}, {"name", entry.name},   {"value", entry.value},       {"text", entry.text},
          {"extra_data", entry.extraData}, {"set_at", entry.setAt}, {"verified", entry.verified}};
}

// Reads the account's row back from the storage instead of echoing the post. If the table holds
// 900 and 700 was posted, the reply has new_best false and a best of 900.
ApiResponse BestReply(ApiContext& context, std::int64_t accountId, int table, bool newBest) {
  const auto entry = context.storage.EntryOf(table, accountId);
  if (!entry) throw StorageUnavailable("score neither stored nor found");
  nlohmann::json best = EntryJson(*entry);
  // The rank moves to the top level of the reply, and the player's own name is left out.
  best.erase("rank");
  best.erase("name");
  return JsonReply(200, {{"table", table}, {"new_best", newBest}, {"best", best}, {"rank", entry->rank}});
}

// The score waits for a verifier to play its replay: answered with the verdict when it comes within
// the wait, else 202 (the tables show it once verified).
ApiResponse VerifyThenAnswer(ApiContext& context, std::int64_t accountId, int table, const ScorePost& post,
                             const std::string& replayText) {
  // The size is checked on the decoded bytes, as the limit is for the replay and not for its
  // base64 text.
  const auto replay = FromBase64(replayText);
  if (!replay) throw ApiError(400, "field 'replay' must be base64");
  if (replay->empty()) throw ApiError(400, "field 'replay' is empty");
  if (replay->size() > PortalApi::kLargestReplay) throw ApiError(413, "replay too large");
  // While one score of this account on this table waits, a further one is turned away before it is
  // queued, which keeps one player from filling the verifiers' queue.
  if (context.storage.WaitingScores(accountId, table) > 0)
    throw ApiError(429, "a score of yours on this table is being verified, try again later");
  // Read before queueing, because a verifier may change the row as soon as the score is in the
  // queue, and a new best could then no longer be told.
  const std::optional<ScoreEntry> before = context.storage.EntryOf(table, accountId);
  const std::int64_t id = context.storage.QueueScore(accountId, table, post, *replay);
  // Comes after the queueing, so a woken verifier finds the score there.
  context.wakeVerifiers();
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(context.verdictWaitMs);
  for (;;) {
    // Asks the database, since the verifier may be another process. The look comes before the
    // clock check, so there is at least one even with a wait of 0. The wait holds the calling
    // thread, looking about every 20 ms.
    const auto record = context.storage.VerificationOf(id);
    if (record && record->state == VerificationState::Refused)
      throw ApiError(422, "the run's replay does not reach this score: " + record->reason);
    // New best when there was no row before or the old value is lower: 700 after 500 is one, 500
    // after 500 is not.
    if (record && record->state == VerificationState::Verified)
      return BestReply(context, accountId, table, !before || post.value > before->value);
    // Only the waiting ends here. The score stays queued and can still be verified later.
    if (std::chrono::steady_clock::now() >= until) return JsonReply(202, {{"table", table}, {"verifying", true}});
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// A table number as the path gives it: decimal digits only, no sign, no leading zeros beyond "0".
std::optional<std::int64_t> TableInPath(const std::string& text) {
  // Nine digits at most keep the number at 999999999 or below, so stoll cannot overflow and the
  // callers' casts to int lose nothing.
  if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  // Gives each table a single spelling: "0" passes, "07" does not.
  if (text.size() > 1 && text[0] == '0') return std::nullopt;
  return std::stoll(text);
}

// Uses the path's number rules, so "+5" and "010" are refused as well as 0 and 101. Without the
// parameter the limit is 10; if it is given twice, the last one counts.
int LimitIn(const ApiRequest& request) {
  int limit = 10;
  for (const auto& [key, value] : request.query) {
    if (key != "limit") throw ApiError(400, "unknown query parameter");
    const auto number = TableInPath(value);
    if (!number || *number < 1 || *number > 100) throw ApiError(400, "limit must be an integer from 1 to 100");
    limit = static_cast<int>(*number);
  }
  return limit;
}

}  // namespace

ApiResponse UnlockTrophy(ApiContext& context, const ApiRequest& request) {
  // The session comes before the body is parsed, and the account is taken from it, never from the
  // request's fields.
  const SessionRecord session = RequireSession(context, request);
  const std::int32_t id = JsonBody(request.body, {"id"}).Int32("id");
  // Only ids in the game's own list reach the storage.
  const bool known = std::any_of(murk::kAllTrophies.begin(), murk::kAllTrophies.end(),
                                 [&](const murk::Trophy& trophy) { return trophy.id == id; });
  if (!known) throw ApiError(404, "unknown trophy id");
  const UnlockResult result = context.storage.UnlockTrophy(session.accountId, id, context.now());
  return JsonReply(200, {{"id", id}, {"new", result.isNew}, {"unlocked_at", result.unlockedAt}});
}

ApiResponse ListTrophies(ApiContext& context, const ApiRequest& request) {
  const SessionRecord session = RequireSession(context, request);
  const std::vector<TrophyRecord> unlocked = context.storage.Trophies(session.accountId);
  nlohmann::json list = nlohmann::json::array();
  // Goes through the game's list and not the stored records, so locked trophies appear too, with a
  // null unlocked_at, in the list's order.
  for (const murk::Trophy& trophy : murk::kAllTrophies) {
    const auto found = std::find_if(unlocked.begin(), unlocked.end(), [&](const TrophyRecord& record) { return record.id == trophy.id; });
    const bool has = found != unlocked.end();
    list.push_back({{"id", trophy.id}, {"unlocked", has}, {"unlocked_at", has ? nlohmann::json(found->unlockedAt) : nlohmann::json()}});
  }
  return JsonReply(200, {{"trophies", list}});
}

ApiResponse AddScore(ApiContext& context, const ApiRequest& request) {
  const SessionRecord session = RequireSession(context, request);
  const JsonBody body(request.body, {"table", "value", "text", "extra_data", "replay"});
  // A score sent without a table goes to table 0, as the game's normal mode names none.
  const std::int32_t table = body.Has("table") ? body.Int32("table") : murk::kNormalScoring.table;
  const std::int32_t value = body.Int32("value");
  ScorePost post{.value = value, .text = body.Text("text", 0, 64), .extraData = body.OptionalText("extra_data", 256).value_or("")};
  const auto highest = HighestOn(table);
  // The table is checked before the value because the value's upper bound depends on it. A score
  // equal to that bound is accepted.
  if (!highest) throw ApiError(404, "unknown score table");
  if (value < 0) throw ApiError(422, "score is negative");
  if (value > *highest)
    throw ApiError(422, "score above the highest a run can give on table " + std::to_string(table) + " (" +
                            std::to_string(*highest) + ")");
  // Taken before the replay is verified, so a queued score carries the time it was received and
  // not that of its verdict.
  post.at = context.now();
  // A bound on the base64 text, a little looser than needed: the largest replay, 524288 bytes,
  // takes 699052 characters, and the bound is 4096 more. The exact check follows after decoding. A
  // replay that is sent is verified even when unverified scores are accepted.
  if (const auto replay = body.OptionalText("replay", PortalApi::kLargestBody))
    return VerifyThenAnswer(context, session.accountId, table, post, *replay);
  if (!context.acceptUnverified) throw ApiError(422, "a score must come with its run's replay");
  const AddScoreResult result = context.storage.AddScore(session.accountId, table, post);
  return BestReply(context, session.accountId, table, result.newBest);
}

ApiResponse TopOfTable(ApiContext& context, const ApiRequest& request, const std::string& table) {
  // An unreadable number and an unknown table get the same 404.
  const auto number = TableInPath(table);
  if (!number || !HighestOn(*number)) throw ApiError(404, "unknown score table");
  const int limit = LimitIn(request);
  // The session is optional here: without one the table is still shown, and "own" is null.
  const auto session = SessionOf(context, request);
  const int id = static_cast<int>(*number);
  nlohmann::json entries = nlohmann::json::array();
  for (const ScoreEntry& entry : context.storage.Top(id, limit)) entries.push_back(EntryJson(entry));
  // Looked up apart from the list, so a player ranked below the limit still gets their own row.
  const auto own = session ? context.storage.EntryOf(id, session->accountId) : std::nullopt;
  return JsonReply(200, {{"table", id}, {"entries", entries}, {"own", own ? EntryJson(*own) : nlohmann::json()}});
}

ApiResponse RowReplay(ApiContext& context, const ApiRequest&, const std::string& tableAndName) {
  const auto slash = tableAndName.find('/');
  // For "0/Ann" this is table 0 and the name Ann. Without a slash the whole text is taken as the
  // number, and the check below refuses it before the name is cut out.
  const auto number = TableInPath(tableAndName.substr(0, slash));
  if (slash == std::string::npos || !number || !HighestOn(*number)) throw ApiError(404, "unknown score table");
  const std::string name = tableAndName.substr(slash + 1);
  if (!IsValidName(name)) throw ApiError(404, "no such player");
  // Looked up by the name's key rather than by the spelling in the path.
  const auto replay = context.storage.ReplayOf(static_cast<int>(*number), NameKey(name));
  if (!replay) throw ApiError(404, "no verified replay for this row");
  // The replay goes out as raw bytes, not as base64 in JSON the way it came in.
  return ApiResponse{.status = 200, .contentType = "application/octet-stream", .body = *replay, .headers = {}};
}

}  // namespace portal
