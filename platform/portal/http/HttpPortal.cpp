#include "platform/portal/http/HttpPortal.h"

#include "platform/Prefs.h"

namespace murk {

HttpPortal::HttpPortal(std::string base, Prefs& prefs, Notifications& notifications, MainThreadQueue& results,
                       LogSink log, HttpLimits limits)
    : QueuedPortal(notifications, results), prefs_(prefs), log_(log), wire_(std::move(base), results, log, limits) {}

std::string HttpPortal::Token() const { return prefs_.GetString(kPortalSessionKey); }

void HttpPortal::PortalCheckSession(std::function<void(PortalAnswer)> handler) {
  wire_.CheckSession(Token(), std::move(handler));
}

void HttpPortal::PortalUnlockTrophy(int id, std::function<void(bool)> callback) {
  wire_.UnlockTrophy(Token(), id, std::move(callback));
}

void HttpPortal::PortalAddScore(int value, const std::string& text, int table, const std::string& extraData,
                                std::function<void(bool)> callback) {
  wire_.AddScore(Token(), value, text, table, extraData, std::move(callback));
}

void HttpPortal::PortalNewsAddresses(std::function<void(std::optional<PortalNews>)> handler) {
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
    if (result.problem.empty()) prefs_.SetString(kPortalSessionKey, result.token);
    if (done) done(std::move(result));
  });
}

void HttpPortal::CreateAccount(const std::string& name, const std::string& password,
                               std::function<void(PortalSignInResult)> done) {
  wire_.CreateAccount(name, password, [this, password, done = std::move(done)](PortalSignInResult created) {
    if (created.problem.empty())
      SignIn(created.name, password, done);
    else if (done)
      done(std::move(created));
  });
}

void HttpPortal::Trophies(std::function<void(std::optional<std::vector<PortalTrophyState>>)> done) {
  wire_.Trophies(Token(), std::move(done));
}

void HttpPortal::TableTop(int table, std::function<void(std::optional<PortalTableTop>)> done) {
  wire_.TableTop(Token(), table, std::move(done));
}

}  // namespace murk
