/*
 * Wraps one SQLite connection for SQL with bound parameters. The constructor either yields a
 * writable database handle or throws; after that, Run takes a compiled statement from a cache,
 * binds the parameters, steps it to the end and copies the rows out, while Execute runs a whole
 * script outside that cache. The handle is opened without SQLite's own mutex, so one thread at a
 * time may use a connection.
 */
#include "portal-server/core/SqliteConnection.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "portal-server/core/Storage.h"

namespace portal {

namespace {

// The cause in the words a person fixes it by: the folder, the file or the system's reason.
std::string WhyNotOpened(const std::string& file, int cause) {
  const std::filesystem::path path(file);
  std::error_code ignored;
  // A bare file name such as portal.db has no parent path and is looked for in the current folder.
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  if (!std::filesystem::is_directory(folder, ignored)) return "its folder " + folder.string() + " does not exist";
  if (std::filesystem::is_directory(path, ignored)) return "it is a folder";
  return cause != 0 ? std::strerror(cause) : "unknown cause";
}

}  // namespace

SqliteConnection::SqliteConnection(const std::string& file) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    // The system's reason must be read before the handle is closed; no handle at all means SQLite
    // could not allocate one. The destructor does not run when a constructor throws, so the handle
    // is closed here.
    const int cause = db_ ? sqlite3_system_errno(db_) : ENOMEM;
    sqlite3_close(db_);
    db_ = nullptr;
    throw StorageUnavailable("sqlite: cannot open " + file + ": " + WhyNotOpened(file, cause));
  }
  // A file the process may not write is opened for reading only, and would fail at the first write.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    sqlite3_close(db_);
    db_ = nullptr;
    throw StorageUnavailable("sqlite: cannot write " + file + ": " + std::strerror(EACCES));
  }
  sqlite3_extended_result_codes(db_, 1);
  // A lock held by another connection is waited for up to 5 seconds before the call fails as busy.
  sqlite3_busy_timeout(db_, 5000);
}

SqliteConnection::~SqliteConnection() {
  // Statements go first: sqlite3_close refuses a connection that still has unfinalized ones.
  for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

void SqliteConnection::Fail(const std::string& what) const {
  throw StorageUnavailable(what + ": " + sqlite3_errmsg(db_));
}

void SqliteConnection::Execute(const std::string& script) {
  char* error = nullptr;
  if (sqlite3_exec(db_, script.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string reason = error ? error : "unknown";
    sqlite3_free(error);
    throw StorageUnavailable("sqlite: " + reason);
  }
}

// The SQL text itself is the cache key, so values belong in parameters: written into the text,
// each new value would add a statement kept until the connection closes. Only the first statement
// of the text is compiled.
sqlite3_stmt* SqliteConnection::Prepared(const std::string& sql) {
  const auto found = statements_.find(sql);
  if (found != statements_.end()) return found->second;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
    Fail("sqlite prepare");
  statements_.emplace(sql, statement);
  return statement;
}

namespace {

void Bind(sqlite3_stmt* statement, int index, const SqlValue& value) {
  if (const auto* number = std::get_if<std::int64_t>(&value)) {
    sqlite3_bind_int64(statement, index, *number);
  } else {
    const std::string& text = std::get<std::string>(value);
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the binding does not depend on the
    // caller's string staying alive.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
}

SqlRow ReadRow(sqlite3_stmt* statement) {
  SqlRow row;
  for (int column = 0; column < sqlite3_column_count(statement); ++column) {
    if (sqlite3_column_type(statement, column) == SQLITE_INTEGER) {
      row.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(statement, column)));
    } else {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      // A NULL column comes out as empty text, so callers cannot tell the two apart.
      row.emplace_back(std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column))));
    }
  }
  return row;
}

}  // namespace

std::vector<SqlRow> SqliteConnection::Run(const std::string& sql, const std::vector<SqlValue>& parameters) {
  sqlite3_stmt* statement = Prepared(sql);
  sqlite3_reset(statement);
  // A reset keeps the old bindings; clearing them makes a parameter that is not supplied NULL
  // rather than the previous run's value.
  sqlite3_clear_bindings(statement);
  // SQLite numbers parameters from 1, so parameters[0] is bound at index 1.
  for (std::size_t at = 0; at < parameters.size(); ++at) Bind(statement, static_cast<int>(at) + 1, parameters[at]);
  std::vector<SqlRow> rows;
  for (;;) {
    const int step = sqlite3_step(statement);
    if (step == SQLITE_ROW) {
      rows.push_back(ReadRow(statement));
      continue;
    }
    if (step == SQLITE_DONE) break;
    sqlite3_reset(statement);
    Fail("sqlite step");
  }
  sqlite3_reset(statement);
  return rows;
}

}  // namespace portal
