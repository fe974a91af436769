/*
 * Talks to PostgreSQL through libpq, one connection per object. The constructor connects or
 * throws; after that `Run` has `Prepared` look up or create a server-side statement, sends the
 * parameters as text and copies the rows out as strings, while `Execute` sends a whole script
 * unprepared. Failures leave as `StorageUnavailable` with the first line of libpq's message.
 */
#include "portal-server/core/PostgresConnection.h"

#include <libpq-fe.h>

#include <memory>

#include "portal-server/core/Storage.h"

namespace portal {

namespace {

struct ResultDeleter {
  void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// A null result, which libpq gives when out of memory, reads as a fatal error and so counts as
// failure.
bool Succeeded(const Result& result) {
  const ExecStatusType status = PQresultStatus(result.get());
  return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

}  // namespace

PostgresConnection::PostgresConnection(const std::string& uri) {
  // A short connect timeout: a database that is down answers 503 quickly instead of holding the request.
  const char* keys[] = {"dbname", "connect_timeout", "client_encoding", nullptr};
  const char* values[] = {uri.c_str(), "2", "UTF8", nullptr};
  // The 1 lets libpq expand `dbname` as a whole connection URI; the keys after it override what
  // the URI says.
  connection_ = PQconnectdbParams(keys, values, 1);
  if (PQstatus(connection_) != CONNECTION_OK) {
    const std::string reason = connection_ ? PQerrorMessage(connection_) : "out of memory";
    // The destructor does not run for a constructor that throws, so the handle is freed here,
    // after its message was copied.
    PQfinish(connection_);
    connection_ = nullptr;
    throw StorageUnavailable("postgresql: cannot connect: " + reason.substr(0, reason.find('\n')));
  }
}

PostgresConnection::~PostgresConnection() { PQfinish(connection_); }

void PostgresConnection::Fail(const std::string& what) const {
  const std::string reason = PQerrorMessage(connection_);
  throw StorageUnavailable("postgresql: " + what + ": " + reason.substr(0, reason.find('\n')));
}

void PostgresConnection::Execute(const std::string& script) {
  const Result result(PQexec(connection_, script.c_str()));
  if (!Succeeded(result)) Fail("script");
}

const std::string& PostgresConnection::Prepared(const std::string& sql) {
  const auto found = statementNames_.find(sql);
  if (found != statementNames_.end()) return found->second;
  // Names count up per connection: s0, s1, s2. The returned reference stays good as the map grows,
  // since `std::map` does not move its nodes.
  std::string name = "s" + std::to_string(statementNames_.size());
  const Result result(PQprepare(connection_, name.c_str(), sql.c_str(), 0, nullptr));
  if (!Succeeded(result)) Fail("prepare");
  return statementNames_.emplace(sql, std::move(name)).first->second;
}

std::vector<SqlRow> PostgresConnection::Run(const std::string& sql, const std::vector<SqlValue>& parameters) {
  const std::string& name = Prepared(sql);
  std::vector<std::string> texts;
  texts.reserve(parameters.size());
  for (const SqlValue& parameter : parameters) texts.push_back(AsText(parameter));
  // Points into `texts`, which must stay unchanged until the call is done.
  std::vector<const char*> values;
  for (const std::string& text : texts) values.push_back(text.c_str());
  const Result result(PQexecPrepared(connection_, name.c_str(), static_cast<int>(values.size()), values.data(),
                                     nullptr, nullptr, 0));
  if (!Succeeded(result)) Fail("statement");
  // A SQL NULL comes out as an empty string, a number as digits for `AsInt`.
  std::vector<SqlRow> rows(static_cast<std::size_t>(PQntuples(result.get())));
  for (int row = 0; row < PQntuples(result.get()); ++row) {
    for (int column = 0; column < PQnfields(result.get()); ++column)
      rows[static_cast<std::size_t>(row)].emplace_back(std::string(PQgetvalue(result.get(), row, column)));
  }
  return rows;
}

}  // namespace portal
