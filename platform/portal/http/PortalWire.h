#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/MainThreadQueue.h"
#include "platform/Portal.h"
#include "platform/http/HttpClient.h"
#include "platform/portal/PortalRecords.h"

namespace murk {

// The portal server's API over HTTP (docs/PORTAL.md). Requests run on the HTTP client's worker and
// their answers are read there; each result is handed to the main thread through the queue, once,
// in a later frame. Any failure (no connection, a timeout, an error status, an answer that is not
// what the API promises, one over the size cap) becomes an absent or false result and one
// `portal:` log line.
class PortalWire {
 public:
  using LogSink = std::function<void(std::string_view)>;
  // What the portal said of a session it was asked about.
  struct Session {
    bool open = false;
    std::string name;  // when open
  };

  // `base` is "http://host:port" or "https://host:port", without a path.
  PortalWire(std::string base, MainThreadQueue& results, LogSink log, HttpLimits limits = DefaultLimits());

  // Connection 3 s, whole request 8 s, slower than 64 bytes a second for 4 s, answers up to 64 KiB.
  static HttpLimits DefaultLimits();
  const std::string& base() const { return base_; }
  // The news text's and picture's addresses on this portal, and its host.
  PortalNews News() const;

  // Heard on the main thread, before the request's own result, when the portal refuses a request
  // that carried a token because it knows no open session for it (expired or signed out).
  void OnSessionEnded(std::function<void()> heard) { sessionEnded_ = std::move(heard); }

  // Without a token (or with one of another shape) nothing is asked and the answer is absent; with
  // one, the portal's "no session" (a token it no longer knows) is a present, closed one.
  void CheckSession(const std::string& token, std::function<void(std::optional<Session>)> done);
  // Ends the token's session on the portal; true once the portal says it is ended.
  void SignOut(const std::string& token, std::function<void(bool)> done);
  void UnlockTrophy(const std::string& token, int id, std::function<void(bool)> done);
  // `replay`: the bytes of the run's replay that reached the score, which the portal plays to verify
  // it; empty when none was kept.
  void AddScore(const std::string& token, int value, const std::string& text, int table, const std::string& extraData,
                const std::string& replay, std::function<void(bool)> done);
  void SignIn(const std::string& name, const std::string& password, std::function<void(PortalSignInResult)> done);
  void CreateAccount(const std::string& name, const std::string& password,
                     std::function<void(PortalSignInResult)> done);
  void Trophies(const std::string& token, std::function<void(std::optional<std::vector<PortalTrophyState>>)> done);
  void TableTop(const std::string& token, int table, std::function<void(std::optional<PortalTableTop>)> done);
  // The replay file that proved `name`'s row of `table`, as the portal keeps it (at most
  // kLargestTableReplay bytes); absent for a row without one.
  void TableReplay(int table, const std::string& name, std::function<void(std::optional<std::string>)> done);

  // The largest replay the portal keeps with a score.
  static constexpr std::size_t kLargestTableReplay = 512 * 1024;

 private:
  // What a worker made of an answer: the value, or why there is none (for the log).
  template <class T>
  struct Outcome {
    std::optional<T> value;
    std::string failure;
  };
  template <class T>
  using Reader = std::function<Outcome<T>(const HttpResult&)>;

  HttpRequest Request(std::string_view path, const std::string& token) const;
  template <class T>
  void Send(HttpRequest request, std::string what, Reader<T> read, std::function<void(std::optional<T>)> done);

  std::string base_;
  MainThreadQueue& results_;
  LogSink log_;
  std::function<void()> sessionEnded_;
  HttpLimits limits_;
  HttpClient http_;  // last: it stops its worker before the rest goes
};

}  // namespace murk
