#pragma once

#include <map>
#include <string>

#include "portal-server/core/SqlConnection.h"

struct pg_conn;

namespace portal {

// A connection to a PostgreSQL server through libpq. A call that finds the server gone throws
// StorageUnavailable; the pool then drops the connection and the next lease connects afresh.
class PostgresConnection : public SqlConnection {
 public:
  explicit PostgresConnection(const std::string& uri);
  PostgresConnection(const PostgresConnection&) = delete;
  PostgresConnection& operator=(const PostgresConnection&) = delete;
  ~PostgresConnection() override;

  void Execute(const std::string& script) override;
  std::vector<SqlRow> Run(const std::string& sql, const std::vector<SqlValue>& parameters) override;

 private:
  const std::string& Prepared(const std::string& sql);
  [[noreturn]] void Fail(const std::string& what) const;

  pg_conn* connection_ = nullptr;
  std::map<std::string, std::string> statementNames_;
};

}  // namespace portal
