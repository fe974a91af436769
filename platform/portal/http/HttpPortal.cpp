/*
 * Joins the game's portal calls and the account windows to one PortalWire, and keeps the sign-in
 * in the prefs store. Requests that need the sign-in read the token afresh through Token. Remember
 * is the one place that writes the token, while sessionEnded_ and endedTold_ track whether the
 * portal has closed the session and whether the player has heard of it.
 */
#include "platform/portal/http/HttpPortal.h"

#include "platform/Prefs.h"

namespace murk {

HttpPortal::HttpPortal(std::string base, Prefs& prefs, Notifications& notifications, MainThreadQueue& results,
                       LogSink log, HttpLimits limits)
    : QueuedPortal(notifications, results), prefs_(prefs), log_(log), wire_(std::move(base), results, log, limits) {
  // The wire calls this before the failed request's own callback, so TellIfSessionEnded already
  // sees the flag there.
  wire_.OnSessionEnded([this] { sessionEnded_ = true; });
}

std::string HttpPortal::Token() const { return prefs_.GetString(kPortalSessionKey); }

// The token decides: a name left in the store without one counts as nobody.
std::string RememberedName(const Prefs& prefs) {
  return prefs.GetString(kPortalSessionKey).empty() ? std::string() : prefs.GetString(kPortalNameKey);
}

std::string HttpPortal::SignedInName() const { return sessionEnded_ ? std::string() : RememberedName(prefs_); }

void HttpPortal::Remember(const std::string& token, const std::string& name) {
  prefs_.SetString(kPortalSessionKey, token);
  prefs_.SetString(kPortalNameKey, name);
  sessionEnded_ = false;
  endedTold_ = false;
}

// Several requests may fail on one ended session; endedTold_ keeps the notice to one until
// Remember or a session check resets it.
void HttpPortal::TellIfSessionEnded() {
  if (!sessionEnded_ || endedTold_) return;
  endedTold_ = true;
  PortalNotify(kSignInEndedText, engine::Picture{"warning"});
}

void HttpPortal::PortalCheckSession(std::function<void(PortalAnswer)> handler) {
  wire_.CheckSession(Token(), [this, handler = std::move(handler)](std::optional<PortalWire::Session> session) {
    if (session && session->open && !session->name.empty()) prefs_.SetString(kPortalNameKey, session->name);
    // A closed one is told anew by the next request it fails.
    if (session) {
      // Only a real answer moves the flags; an unreachable portal leaves the sign-in as it was.
      sessionEnded_ = !session->open;
      endedTold_ = false;
    }
    if (handler) handler(session ? PortalAnswer(session->open) : std::nullopt);
  });
}

void HttpPortal::PortalUnlockTrophy(int id, std::function<void(bool)> callback) {
  wire_.UnlockTrophy(Token(), id, [this, callback = std::move(callback)](bool accepted) {
    if (!accepted) TellIfSessionEnded();
    if (callback) callback(accepted);
  });
}

void HttpPortal::PortalAddScore(int value, const std::string& text, int table, const std::string& extraData,
                                std::function<void(bool)> callback) {
  // Without a finder the default proof holds nothing back and the score goes out with no replay.
  const ScoreProof proof = replayFinder_ ? replayFinder_(table, value) : ScoreProof{};
  if (proof.heldBack) {
    if (log_) log_("portal: the score " + std::to_string(value) + " for table " + std::to_string(table) +
                   " is not sent: a developer command changed the run that reached it");
    return Answer(std::move(callback), false);
  }
  wire_.AddScore(Token(), value, text, table, extraData, proof.replay, [this, callback = std::move(callback)](bool stored) {
    if (!stored) TellIfSessionEnded();
    if (callback) callback(stored);
  });
}

void HttpPortal::SignOut(std::function<void(bool)> done) {
  // Read before Remember empties the key, or the portal would get no token to end.
  const std::string token = Token();
  Remember("", "");
  wire_.SignOut(token, std::move(done));
}

void HttpPortal::PortalNewsAddresses(std::function<void(std::optional<PortalNews>)> handler) {
  // Built from the address alone, yet posted, so the handler still runs later.
  Answer(std::move(handler), std::optional<PortalNews>(wire_.News()));
}

void HttpPortal::Show(PortalWindowKind window) {
  if (opener_)
    opener_(window);
  else if (log_)
    log_("portal: no windows can be shown here");
}

void HttpPortal::SignIn(const std::string& name, const std::string& password,
                        std::function<void(PortalSignInResult)> done) {
  wire_.SignIn(name, password, [this, done = std::move(done)](PortalSignInResult result) {
    // Stored before `done` runs, so SignedInName is right inside it. A failed try leaves the
    // earlier sign-in in place.
    if (result.problem.empty()) Remember(result.token, result.name);
    if (done) done(std::move(result));
  });
}

void HttpPortal::CreateAccount(const std::string& name, const std::string& password,
                               std::function<void(PortalSignInResult)> done) {
  wire_.CreateAccount(name, password, [this, password, done = std::move(done)](PortalSignInResult created) {
    // The creation answer brings no token, so a sign-in follows, with the name as the portal
    // returned it. If that fails, `done` gets its problem although the account exists.
    if (created.problem.empty())
      SignIn(created.name, password, done);
    else if (done)
      done(std::move(created));
  });
}

// Gives no notice of its own when the session has ended; the caller can ask sessionEnded().
void HttpPortal::Trophies(std::function<void(std::optional<std::vector<PortalTrophyState>>)> done) {
  wire_.Trophies(Token(), std::move(done));
}

void HttpPortal::TableTop(int table, std::function<void(std::optional<PortalTableTop>)> done) {
  wire_.TableTop(Token(), table, std::move(done));
}

}  // namespace murk
