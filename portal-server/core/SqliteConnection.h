/*
 * Declares a non-copyable SQL connection that holds one SQLite handle and a map from SQL text to
 * its statement. SQLite's two types are only forward-declared, so code that includes this needs no
 * SQLite header.
 */
#pragma once

#include <map>
#include <string>

#include "portal-server/core/SqlConnection.h"

struct sqlite3;
struct sqlite3_stmt;

namespace portal {

// A connection to an SQLite file.
class SqliteConnection : public SqlConnection {
 public:
  explicit SqliteConnection(const std::string& file);
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;
  ~SqliteConnection() override;

  void Execute(const std::string& script) override;
  std::vector<SqlRow> Run(const std::string& sql, const std::vector<SqlValue>& parameters) override;

 private:
  sqlite3_stmt* Prepared(const std::string& sql);
  [[noreturn]] void Fail(const std::string& what) const;

  sqlite3* db_ = nullptr;
  std::map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace portal
