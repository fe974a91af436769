#include "platform/sqlite/desktop/PrefsDatabase.h"

#include <sqlite3.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>

#include "engine/core/PrivateFiles.h"
#include "platform/sqlite/desktop/ValueChecksum.h"

namespace murk {
namespace {

// Another instance of the game may hold the write lock for a moment.
constexpr int kBusyTimeoutMs = 250;

// The -wal grows by a page or two a write; past this many the session checkpoints and starts a new one.
constexpr int kWritesPerCheckpoint = 256;

// `value` has no declared type, so SQLite keeps each value's own storage class, and that class is its type.
// `checksum` is the value's `ValueChecksum`: SQLite checks the file's pages, not what is in them.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value, checksum INTEGER) WITHOUT ROWID";

// The prefs table's columns now, and before values had checksums (read as they are, given one at the
// first session that writes).
constexpr std::string_view kColumns = "key,value,checksum";
constexpr std::string_view kColumnsBeforeChecksums = "key,value";

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (text == nullptr) return {};
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

std::optional<PrefValue> ColumnValue(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 value = sqlite3_column_int64(statement, column);
      if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
      }
      return PrefValue{static_cast<std::int32_t>(value)};
    }
    case SQLITE_FLOAT: {
      const double value = sqlite3_column_double(statement, column);
      if (std::isfinite(value) && std::fabs(value) > FLT_MAX) return std::nullopt;
      return PrefValue{static_cast<float>(value)};
    }
    case SQLITE_TEXT:
      return PrefValue{ColumnText(statement, column)};
    case SQLITE_NULL:
      // SQLite stores a NaN as NULL; the store then reads it as missing, as every float that is not finite.
      return PrefValue{std::numeric_limits<float>::quiet_NaN()};
    default:
      return std::nullopt;
  }
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // A null pointer would bind NULL, which reads back as a float.
  const char* bytes = text.data() != nullptr ? text.data() : "";
  return sqlite3_bind_text64(statement, index, bytes, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int BindValue(sqlite3_stmt* statement, int index, const PrefValue& value) {
  if (const auto* number = std::get_if<std::int32_t>(&value)) return sqlite3_bind_int(statement, index, *number);
  if (const auto* real = std::get_if<float>(&value)) return sqlite3_bind_double(statement, index, *real);
  return BindText(statement, index, std::get<std::string>(value));
}

// A URI, so the check can ask for a -shm that is only read. Only '%', '?' and '#' mean something in its path.
std::string CheckUri(const std::filesystem::path& file) {
  std::string uri = "file:";
  for (const char c : file.string()) {
    if (c == '%' || c == '?' || c == '#') {
      constexpr std::array kHex = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
      const auto byte = static_cast<unsigned char>(c);
      uri += {'%', kHex[byte >> 4], kHex[byte & 15]};
    } else {
      uri += c;
    }
  }
  const auto exists = [&file](const char* suffix) {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(file.string() + suffix, ignored));
  };
  // Without a -wal nobody writes the file, and it holds everything: read it as it is. Without a -shm beside
  // a -wal, SQLite makes a new one: nothing that was there changes.
  if (!exists("-wal") && !exists("-shm")) return uri + "?immutable=1";
  return exists("-shm") ? uri + "?readonly_shm=1" : uri;
}

std::int32_t RandomSession() {
  std::random_device entropy;
  return static_cast<std::int32_t>(std::uniform_int_distribution<std::uint32_t>(1, INT32_MAX)(entropy));
}

}  // namespace

PrefsDatabase::Error::Error(int code, const std::string& message) : std::runtime_error(message), code_(code) {}

bool PrefsDatabase::Error::FileIsBroken() const {
  const int primary = code_ & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

void PrefsDatabase::CloseConnection::operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }
void PrefsDatabase::FinalizeStatement::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

PrefsDatabase::PrefsDatabase(const std::filesystem::path& file, Access access) {
  sqlite3* connection = nullptr;
  const bool check = access == Access::Check;
  const int flags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW |
                    (check ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE);
  const std::string name = check ? CheckUri(file) : file.string();
  const int opened = sqlite3_open_v2(name.c_str(), &connection, flags, nullptr);
  connection_.reset(connection);  // handed back even when opening fails, and must be closed then too
  if (opened != SQLITE_OK) Fail(opened, "open");
  sqlite3_busy_timeout(connection, kBusyTimeoutMs);
  // The last connection to close would otherwise fold the -wal into the file.
  if (check) sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

void PrefsDatabase::Check(std::int32_t fileSession) {
  const std::string verdict = FirstText("PRAGMA integrity_check(1)");
  if (verdict != "ok") throw Error(SQLITE_CORRUPT, "integrity check: " + verdict);
  CheckShape();
  const std::int32_t session = FirstInt("PRAGMA user_version");
  const std::int32_t base = FirstInt("PRAGMA application_id");
  // A file without a number of its own (0) cannot tell its -wal from another's: every first session's is
  // written over a 0.
  if (session != fileSession && fileSession == 0) {
    throw Error(SQLITE_CORRUPT, "its -wal cannot be tied to the file, which has no session number of its own");
  }
  if (session != fileSession && base != fileSession) {
    throw Error(SQLITE_CORRUPT, "its -wal was written over another file (session " + std::to_string(base) +
                                    " to " + std::to_string(session) + ", the file is at " +
                                    std::to_string(fileSession) + ")");
  }
}

void PrefsDatabase::CheckShape() {
  const std::string others = FirstText("SELECT group_concat(name, ', ') FROM sqlite_schema WHERE name <> 'prefs'");
  if (!others.empty()) throw Error(SQLITE_NOTADB, "not a store of this game: it holds " + others);
  const std::string columns = Columns();
  if (!columns.empty() && columns != kColumns && columns != kColumnsBeforeChecksums)
    throw Error(SQLITE_NOTADB, "not a store of this game: its prefs table has the columns " + columns);
}

void PrefsDatabase::StartWriting() {
  NumberNewFile();
  FirstText("PRAGMA journal_mode=WAL");
  FirstText("PRAGMA synchronous=NORMAL");
  // Only this store checkpoints, and always right before a new session number (see the class comment).
  FirstText("PRAGMA wal_autocheckpoint=0");
  FirstText(kCreateTable);
  if (Columns() == kColumnsBeforeChecksums) AddChecksums();
  put_ = Prepare("INSERT OR REPLACE INTO prefs (key, value, checksum) VALUES (?1, ?2, ?3)",
                 SQLITE_PREPARE_PERSISTENT);
  delete_all_ = Prepare("DELETE FROM prefs", SQLITE_PREPARE_PERSISTENT);
  NewSession();
}

std::string PrefsDatabase::Columns() {
  return FirstText("SELECT group_concat(name, ',') FROM pragma_table_info('prefs')");
}

void PrefsDatabase::AddChecksums() {
  // One transaction: a kill on the way leaves the table as it was, to be given its checksums next time.
  InOneTransaction([this] {
    Run("ALTER TABLE prefs ADD COLUMN checksum INTEGER");
    const Statement select = Prepare("SELECT key, value FROM prefs", 0);
    const Statement update = Prepare("UPDATE prefs SET checksum = ?2 WHERE key = ?1", 0);
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(select.get())) == SQLITE_ROW) {
      const std::string key = ColumnText(select.get(), 0);
      // A row no reader takes keeps no checksum, and is still skipped as before.
      const std::optional<PrefValue> value = ColumnValue(select.get(), 1);
      if (!value) continue;
      sqlite3_bind_int64(update.get(), 2, ValueChecksum(key, *value));
      if (BindText(update.get(), 1, key) != SQLITE_OK) Fail(SQLITE_NOMEM, "give the values checksums");
      Finish(update.get(), "give the values checksums");
    }
    if (stepped != SQLITE_DONE) Fail(stepped, "give the values checksums");
  });
}

void PrefsDatabase::Run(const char* sql) {
  char* message = nullptr;
  const int ran = sqlite3_exec(connection_.get(), sql, nullptr, nullptr, &message);
  const std::string why = message ? message : "";
  sqlite3_free(message);
  if (ran != SQLITE_OK) throw Error(ran, std::string(sql) + ": " + why);
}

void PrefsDatabase::NumberNewFile() {
  if (FirstInt("PRAGMA page_count") != 0) return;
  // Written straight into the new file, before it has a -wal: it holds nothing a torn write could lose.
  FirstText("PRAGMA journal_mode=OFF");
  FirstText(("PRAGMA user_version=" + std::to_string(RandomSession())).c_str());
}

void PrefsDatabase::NewSession() {
  writesSinceCheckpoint_ = 0;
  int logged = 0, folded = 0;
  const int checkpoint = sqlite3_wal_checkpoint_v2(connection_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logged,
                                                   &folded);
  // A reader (another copy of the game, checking) keeps the -wal in use: this session goes on in it.
  if (checkpoint == SQLITE_BUSY) return;
  if (checkpoint != SQLITE_OK) Fail(checkpoint, "checkpoint");
  const std::string mark = "PRAGMA application_id=" + std::to_string(FirstInt("PRAGMA user_version")) +
                           "; PRAGMA user_version=" + std::to_string(RandomSession());
  InOneTransaction([&] { Run(mark.c_str()); });
}

template <typename Steps>
void PrefsDatabase::InOneTransaction(Steps steps) {
  Run("BEGIN IMMEDIATE");
  try {
    steps();
    Run("COMMIT");
  } catch (const Error&) {
    sqlite3_exec(connection_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

void PrefsDatabase::AfterWrite() {
  if (++writesSinceCheckpoint_ >= kWritesPerCheckpoint) NewSession();
}

PrefsDatabase::~PrefsDatabase() = default;

std::vector<PrefEntry> PrefsDatabase::LoadAll(const Unreadable& unreadable) {
  std::vector<PrefEntry> entries;
  // A file made by a game killed before its first write has no table yet.
  if (FirstInt("SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'") == 0) return entries;
  const bool checked = Columns() == kColumns;
  const Statement select = Prepare(checked ? "SELECT key, value, checksum FROM prefs" : "SELECT key, value FROM prefs", 0);
  int stepped = SQLITE_ROW;
  while ((stepped = sqlite3_step(select.get())) == SQLITE_ROW) {
    std::string key = ColumnText(select.get(), 0);
    std::optional<PrefValue> value = ColumnValue(select.get(), 1);
    if (!value) {
      unreadable(key, "not an int, a float or a text this game wrote");
    } else if (checked && (sqlite3_column_type(select.get(), 2) != SQLITE_INTEGER ||
                           sqlite3_column_int64(select.get(), 2) != ValueChecksum(key, *value))) {
      unreadable(key, "its value does not match its checksum (the file rotted)");
    } else {
      entries.push_back({std::move(key), std::move(*value)});
    }
  }
  if (stepped != SQLITE_DONE) Fail(stepped, "load");
  return entries;
}

void PrefsDatabase::Put(std::string_view key, const PrefValue& value) {
  sqlite3_stmt* put = put_.get();
  int bound = BindText(put, 1, key);
  if (bound == SQLITE_OK) bound = BindValue(put, 2, value);
  if (bound == SQLITE_OK) bound = sqlite3_bind_int64(put, 3, ValueChecksum(key, value));
  if (bound != SQLITE_OK) {
    sqlite3_clear_bindings(put);
    Fail(bound, "save");
  }
  Finish(put, "save");
  AfterWrite();
}

void PrefsDatabase::DeleteAll() {
  Finish(delete_all_.get(), "delete all");
  AfterWrite();
}

PrefsDatabase::Statement PrefsDatabase::Prepare(const char* sql, unsigned flags) {
  sqlite3_stmt* statement = nullptr;
  const int prepared = sqlite3_prepare_v3(connection_.get(), sql, -1, flags, &statement, nullptr);
  Statement owned(statement);
  if (prepared != SQLITE_OK) Fail(prepared, sql);
  return owned;
}

std::string PrefsDatabase::FirstText(const char* sql) {
  const Statement statement = Prepare(sql, 0);
  const int stepped = sqlite3_step(statement.get());
  if (stepped == SQLITE_ROW) return ColumnText(statement.get(), 0);
  if (stepped != SQLITE_DONE) Fail(stepped, sql);
  return {};
}

std::int32_t PrefsDatabase::FirstInt(const char* sql) {
  const Statement statement = Prepare(sql, 0);
  const int stepped = sqlite3_step(statement.get());
  if (stepped == SQLITE_ROW) return sqlite3_column_int(statement.get(), 0);
  if (stepped != SQLITE_DONE) Fail(stepped, sql);
  return 0;
}

void PrefsDatabase::Finish(sqlite3_stmt* statement, const char* action) {
  const int stepped = sqlite3_step(statement);
  const std::string message = stepped == SQLITE_DONE ? std::string() : sqlite3_errmsg(connection_.get());
  // The bound key and text point into the caller's memory: drop them now.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (stepped != SQLITE_DONE) throw Error(stepped, std::string(action) + ": " + message);
}

void PrefsDatabase::Fail(int code, const char* action) {
  throw Error(code, std::string(action) + ": " + sqlite3_errmsg(connection_.get()));
}

std::int32_t FileSession(const std::filesystem::path& file) {
  // The header's `user_version`: 4 bytes, most significant first, at offset 60.
  constexpr long kOffset = 60;
  std::error_code error;
  const engine::FileHandle in = engine::OpenForReading(file, error);
  std::array<unsigned char, 4> bytes{};
  if (!in || std::fseek(in.get(), kOffset, SEEK_SET) != 0 || std::fread(bytes.data(), 1, 4, in.get()) != 4) return 0;
  return static_cast<std::int32_t>((std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
                                   (std::uint32_t{bytes[2]} << 8) | bytes[3]);
}

}  // namespace murk
