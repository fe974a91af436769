#pragma once

#include <map>
#include <memory>
#include <string>

#include "portal-server/core/SqlConnection.h"

struct pg_conn;
struct pg_result;

namespace portal {

// A connection to a PostgreSQL server through libpq. A call that finds the server gone, or gets no
// answer within its bound (a server stopped but not dead answers nothing), throws
// StorageUnavailable; the pool then drops the connection and the next lease connects afresh.
class PostgresConnection : public SqlConnection {
 public:
  // `password` empty: libpq's own (PGPASSWORD, the password file), never one in the URI.
  explicit PostgresConnection(const std::string& uri, const std::string& password = "");
  PostgresConnection(const PostgresConnection&) = delete;
  PostgresConnection& operator=(const PostgresConnection&) = delete;
  ~PostgresConnection() override;

  void Execute(const std::string& script) override;
  std::vector<SqlRow> Run(const std::string& sql, const std::vector<SqlValue>& parameters) override;

 private:
  const std::string& Prepared(const std::string& sql);
  // The call's result once the server answers: the first failed one of a script, else the last.
  std::unique_ptr<pg_result, void (*)(pg_result*)> Await(const std::string& what);
  [[noreturn]] void Fail(const std::string& what) const;

  pg_conn* connection_ = nullptr;
  std::map<std::string, std::string> statementNames_;
};

}  // namespace portal
