/*
 * Runs SQL on one PostgreSQL connection through libpq's non-blocking calls, so that every wait for
 * an answer can have a deadline. Execute, Prepared and Run each send a command and then call
 * Await, which flushes it, collects all its results and returns one. A missed deadline throws
 * StorageSilent and an error from libpq or the server throws StorageUnavailable. One command must
 * be collected to its end before the next is sent.
 */
#include "portal-server/core/PostgresConnection.h"

#include <libpq-fe.h>
#include <poll.h>

#include <chrono>

#include "portal-server/core/Storage.h"

namespace portal {

namespace {

using Clock = std::chrono::steady_clock;

// A stopped server still takes connections and requests into the kernel's queues and answers none
// of them: every wait on it is bounded, so a request gets its 503 within a second or two.
constexpr auto kConnectWithin = std::chrono::milliseconds(1000);
constexpr auto kAnswerWithin = std::chrono::milliseconds(1500);
// The server's own bound on a statement, below the wait, so a slow one ends as a clean error.
constexpr const char* kServerOptions = "-c statement_timeout=1000 -c idle_in_transaction_session_timeout=10000";

using Result = std::unique_ptr<PGresult, void (*)(PGresult*)>;

// COMMAND_OK is a statement without rows, TUPLES_OK one with rows, even zero of them. Any other
// status counts as a failure, that of an empty query too.
bool Succeeded(const PGresult* result) {
  const ExecStatusType status = PQresultStatus(result);
  return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

// Whether the socket is ready for `events` before `deadline`.
bool Ready(int socket, short events, Clock::time_point deadline) {
  // What is left of the deadline, not a fresh wait, so repeated calls share one bound. With
  // nothing left poll is not called, as a negative timeout would make it wait for ever.
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  pollfd waiting{.fd = socket, .events = events};
  return left > 0 && poll(&waiting, 1, static_cast<int>(left)) > 0;
}

// libpq's messages end in a newline and may run over several lines; the first keeps the error to
// one log line.
std::string FirstLine(const char* message) {
  const std::string text = message ? message : "";
  return text.substr(0, text.find('\n'));
}

}  // namespace

PostgresConnection::PostgresConnection(const std::string& uri, const std::string& password) {
  // Keepalives and a user timeout end a connection whose server's machine went away; the waits
  // below end one whose server stopped answering.
  const char* keys[] = {"dbname",         "client_encoding", "keepalives",  "keepalives_idle", "keepalives_interval",
                        "keepalives_count", "tcp_user_timeout", "options",  password.empty() ? nullptr : "password",
                        nullptr};
  // Matched to the keys by position. Without a password its key is null, which ends the list
  // there. The final 1 lets dbname hold a whole URI, and the entries after it win over the same
  // settings in the URI.
  const char* values[] = {uri.c_str(), "UTF8", "1", "5", "2", "2", "3000", kServerOptions, password.c_str(), nullptr};
  connection_ = PQconnectStartParams(keys, values, 1);
  const auto deadline = Clock::now() + kConnectWithin;
  // libpq asks for the first wait to be for writing, before PQconnectPoll has been called at all.
  PostgresPollingStatusType step = PGRES_POLLING_WRITING;
  while (connection_ && PQstatus(connection_) != CONNECTION_BAD && step != PGRES_POLLING_OK && step != PGRES_POLLING_FAILED) {
    if (!Ready(PQsocket(connection_), step == PGRES_POLLING_READING ? POLLIN : POLLOUT, deadline)) {
      // A constructor that throws gets no destructor call, so the connection must be released
      // here, as in the failure below.
      PQfinish(connection_);
      connection_ = nullptr;
      throw StorageSilent("postgresql: cannot connect: no answer within 1 s");
    }
    step = PQconnectPoll(connection_);
  }
  if (!connection_ || PQstatus(connection_) != CONNECTION_OK || PQsetnonblocking(connection_, 1) != 0) {
    // The message belongs to the connection and must be copied before PQfinish frees it.
    const std::string reason = connection_ ? FirstLine(PQerrorMessage(connection_)) : "out of memory";
    PQfinish(connection_);
    connection_ = nullptr;
    throw StorageUnavailable("postgresql: cannot connect: " + reason);
  }
}

PostgresConnection::~PostgresConnection() { PQfinish(connection_); }

void PostgresConnection::Fail(const std::string& what) const {
  throw StorageUnavailable("postgresql: " + what + ": " + FirstLine(PQerrorMessage(connection_)));
}

Result PostgresConnection::Await(const std::string& what) {
  // One deadline for sending the command and receiving all its results together.
  const auto deadline = Clock::now() + kAnswerWithin;
  const auto waitFor = [&](short events) {
    if (!Ready(PQsocket(connection_), events, deadline)) throw StorageSilent("postgresql: " + what + ": no answer within 1.5 s");
    if (!PQconsumeInput(connection_)) Fail(what);
  };
  // PQflush gives 0 when everything is sent, 1 when some is left and -1 on failure. The wait is
  // for reading too: a server blocked on sending its own output would otherwise never take the
  // rest of ours.
  for (int flushing = PQflush(connection_); flushing != 0; flushing = PQflush(connection_)) {
    if (flushing < 0) Fail(what);
    waitFor(POLLIN | POLLOUT);
  }
  Result kept(nullptr, PQclear);
  for (;;) {
    while (PQisBusy(connection_)) waitFor(POLLIN);
    // Results are read until libpq returns null, even after a failure, because the connection
    // takes no new command before that.
    Result next(PQgetResult(connection_), PQclear);
    if (!next) break;
    // A failed result is never replaced, a successful one is: ok, ok gives the second, and ok,
    // error gives the error.
    if (!kept || Succeeded(kept.get())) kept = std::move(next);
  }
  if (!kept || !Succeeded(kept.get())) Fail(what);
  return kept;
}

// The simple query protocol allows several statements in one string, which a prepared statement
// does not. It takes no parameters.
void PostgresConnection::Execute(const std::string& script) {
  if (!PQsendQuery(connection_, script.c_str())) Fail("script");
  Await("script");
}

const std::string& PostgresConnection::Prepared(const std::string& sql) {
  const auto found = statementNames_.find(sql);
  if (found != statementNames_.end()) return found->second;
  // Names count up as s0, s1, s2. Entries are never removed, so a name is not used twice on this
  // connection.
  std::string name = "s" + std::to_string(statementNames_.size());
  if (!PQsendPrepare(connection_, name.c_str(), sql.c_str(), 0, nullptr)) Fail("prepare");
  Await("prepare");
  // Remembered only once the server has accepted it, so a failed prepare leaves no entry behind.
  // References into a std::map stay valid as it grows, so the caller may keep the result.
  return statementNames_.emplace(sql, std::move(name)).first->second;
}

std::vector<SqlRow> PostgresConnection::Run(const std::string& sql, const std::vector<SqlValue>& parameters) {
  const std::string& name = Prepared(sql);
  std::vector<std::string> texts;
  texts.reserve(parameters.size());
  for (const SqlValue& parameter : parameters) texts.push_back(AsText(parameter));
  std::vector<const char*> values;
  // These pointers lead into `texts`, so they are taken after that vector is complete, and it must
  // live until the send.
  for (const std::string& text : texts) values.push_back(text.c_str());
  if (!PQsendQueryPrepared(connection_, name.c_str(), static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0))
    Fail("statement");
  const Result result = Await("statement");
  // A statement without rows has zero tuples and gives an empty vector.
  std::vector<SqlRow> rows(static_cast<std::size_t>(PQntuples(result.get())));
  for (int row = 0; row < PQntuples(result.get()); ++row) {
    // Values come in text form and are copied, since the result frees its memory on return. A NULL
    // column reads as an empty string.
    for (int column = 0; column < PQnfields(result.get()); ++column)
      rows[static_cast<std::size_t>(row)].emplace_back(std::string(PQgetvalue(result.get(), row, column)));
  }
  return rows;
}

}  // namespace portal
