/*
 * Stores preferences as key and value rows in an SQLite file and reads them back with the type
 * they were written with. Opening sets the journal mode, runs the quick check, creates the table
 * and only then prepares the two write statements, which need that table. Both are kept and
 * reused, so each run ends by resetting them and dropping their bindings. Failures leave as an
 * Error with the SQLite code, which tells a broken file from one that is only busy or full.
 */
#include "platform/sqlite/PrefsDatabase.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace murk {
namespace {

// Another instance of the game may hold the write lock for a moment.
constexpr int kBusyTimeoutMs = 250;

// `value` has no declared type, so SQLite keeps each value's own storage class, and that class is its type.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (text == nullptr) return {};
  // The length is asked after the text, since fetching the text may convert the value; using it
  // also keeps zero bytes inside the string.
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

std::optional<PrefValue> ColumnValue(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 value = sqlite3_column_int64(statement, column);
      // A stored 2147483648 is turned away here, where the cast below would change it into another
      // number.
      if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
      }
      return PrefValue{static_cast<std::int32_t>(value)};
    }
    case SQLITE_FLOAT: {
      const double value = sqlite3_column_double(statement, column);
      // An infinity passes, because a float can hold it; a finite 1e39 is beyond FLT_MAX and
      // counts as unreadable.
      if (std::isfinite(value) && std::fabs(value) > FLT_MAX) return std::nullopt;
      return PrefValue{static_cast<float>(value)};
    }
    case SQLITE_TEXT:
      return PrefValue{ColumnText(statement, column)};
    case SQLITE_NULL:
      // SQLite stores a NaN as NULL, and nothing else is ever written as NULL.
      return PrefValue{std::numeric_limits<float>::quiet_NaN()};
    default:
      return std::nullopt;
  }
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // A null pointer would bind NULL, which reads back as a float.
  const char* bytes = text.data() != nullptr ? text.data() : "";
  // SQLITE_STATIC makes SQLite keep the pointer without copying, so the text must stay alive until
  // the statement has run.
  return sqlite3_bind_text64(statement, index, bytes, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int BindValue(sqlite3_stmt* statement, int index, const PrefValue& value) {
  if (const auto* number = std::get_if<std::int32_t>(&value)) return sqlite3_bind_int(statement, index, *number);
  // A float widens to double exactly, so the cast in ColumnValue gives back the same number.
  if (const auto* real = std::get_if<float>(&value)) return sqlite3_bind_double(statement, index, *real);
  return BindText(statement, index, std::get<std::string>(value));
}

}  // namespace

PrefsDatabase::Error::Error(int code, const std::string& message) : std::runtime_error(message), code_(code) {}

bool PrefsDatabase::Error::FileIsBroken() const {
  // The low byte is the primary code: SQLITE_BUSY_SNAPSHOT, 517, masks to 5, which is SQLITE_BUSY.
  switch (code_ & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_FULL:
    case SQLITE_NOMEM:
    case SQLITE_INTERRUPT:
      return false;
    default:
      return true;
  }
}

void PrefsDatabase::CloseConnection::operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }
void PrefsDatabase::FinalizeStatement::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

PrefsDatabase::PrefsDatabase(const std::filesystem::path& file) {
  sqlite3* connection = nullptr;
  // Without the create flag a missing file is an error, not a new database. SQLITE_OPEN_NOMUTEX
  // leaves the connection without its own lock, so two threads must not use it at once.
  const int opened = sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  connection_.reset(connection);  // handed back even when opening fails, and must be closed then too
  if (opened != SQLITE_OK) Fail(opened, "open");
  sqlite3_busy_timeout(connection, kBusyTimeoutMs);
  FirstText("PRAGMA journal_mode=WAL");
  FirstText("PRAGMA synchronous=NORMAL");
  CheckQuickly();
  FirstText(kCreateTable);
  put_ = Prepare("INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", SQLITE_PREPARE_PERSISTENT);
  delete_all_ = Prepare("DELETE FROM prefs", SQLITE_PREPARE_PERSISTENT);
}

PrefsDatabase::~PrefsDatabase() = default;

std::vector<PrefEntry> PrefsDatabase::LoadAll(const std::function<void(std::string_view key)>& unreadable) {
  const Statement select = Prepare("SELECT key, value FROM prefs", 0);
  std::vector<PrefEntry> entries;
  int stepped = SQLITE_ROW;
  while ((stepped = sqlite3_step(select.get())) == SQLITE_ROW) {
    std::string key = ColumnText(select.get(), 0);
    if (auto value = ColumnValue(select.get(), 1)) {
      entries.push_back({std::move(key), std::move(*value)});
    } else {
      unreadable(key);
    }
  }
  // The loop also ends on an error halfway; the entries read so far are then lost with the throw,
  // so a caller never gets a partial list.
  if (stepped != SQLITE_DONE) Fail(stepped, "load");
  return entries;
}

void PrefsDatabase::Put(std::string_view key, const PrefValue& value) {
  sqlite3_stmt* put = put_.get();
  int bound = BindText(put, 1, key);
  if (bound == SQLITE_OK) bound = BindValue(put, 2, value);
  if (bound != SQLITE_OK) {
    // The statement outlives this call, and a key already bound would leave it pointing at the
    // caller's memory.
    sqlite3_clear_bindings(put);
    Fail(bound, "save");
  }
  Finish(put, "save");
}

void PrefsDatabase::DeleteAll() { Finish(delete_all_.get(), "delete all"); }

PrefsDatabase::Statement PrefsDatabase::Prepare(const char* sql, unsigned flags) {
  sqlite3_stmt* statement = nullptr;
  const int prepared = sqlite3_prepare_v3(connection_.get(), sql, -1, flags, &statement, nullptr);
  Statement owned(statement);
  if (prepared != SQLITE_OK) Fail(prepared, sql);
  return owned;
}

// Makes one step and returns column 0 of that row. A statement that yields no row, such as the
// CREATE TABLE, gives an empty string.
std::string PrefsDatabase::FirstText(const char* sql) {
  const Statement statement = Prepare(sql, 0);
  const int stepped = sqlite3_step(statement.get());
  if (stepped == SQLITE_ROW) return ColumnText(statement.get(), 0);
  if (stepped != SQLITE_DONE) Fail(stepped, sql);
  return {};
}

void PrefsDatabase::CheckQuickly() {
  // Damage can be reported as an ordinary row of text, so the text decides, not the step code; the
  // argument 1 stops at the first problem.
  const std::string verdict = FirstText("PRAGMA quick_check(1)");
  if (verdict != "ok") throw Error(SQLITE_CORRUPT, "quick check: " + verdict);
}

void PrefsDatabase::Finish(sqlite3_stmt* statement, const char* action) {
  const int stepped = sqlite3_step(statement);
  // The message is copied before the reset and thrown only after the cleanup, so a failed write
  // leaves the statement ready for the next one.
  const std::string message = stepped == SQLITE_DONE ? std::string() : sqlite3_errmsg(connection_.get());
  // The bound key and text point into the caller's memory: drop them now.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (stepped != SQLITE_DONE) throw Error(stepped, std::string(action) + ": " + message);
}

void PrefsDatabase::Fail(int code, const char* action) {
  throw Error(code, std::string(action) + ": " + sqlite3_errmsg(connection_.get()));
}

}  // namespace murk
