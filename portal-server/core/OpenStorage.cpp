#include "portal-server/core/OpenStorage.h"

#include "portal-server/core/PostgresConnection.h"
#include "portal-server/core/SqlStorage.h"
#include "portal-server/core/SqliteConnection.h"

namespace portal {

namespace {

// The tables both databases keep; the id column is the one that differs.
std::string Tables(const std::string& idColumn) {
  return "CREATE TABLE IF NOT EXISTS accounts (id " + idColumn +
         ", name TEXT NOT NULL, name_key TEXT NOT NULL UNIQUE, "
         "password_hash TEXT NOT NULL, created_at BIGINT NOT NULL);"
         "CREATE TABLE IF NOT EXISTS sessions (token_hash TEXT PRIMARY KEY, "
         "account_id BIGINT NOT NULL REFERENCES accounts (id), expires_at BIGINT NOT NULL);"
         "CREATE INDEX IF NOT EXISTS sessions_by_account ON sessions (account_id);"
         "CREATE TABLE IF NOT EXISTS trophies (account_id BIGINT NOT NULL REFERENCES accounts (id), "
         "trophy_id INTEGER NOT NULL, unlocked_at BIGINT NOT NULL, PRIMARY KEY (account_id, trophy_id));"
         "CREATE TABLE IF NOT EXISTS scores (table_id INTEGER NOT NULL, "
         "account_id BIGINT NOT NULL REFERENCES accounts (id), value INTEGER NOT NULL, text TEXT NOT NULL, "
         "extra_data TEXT NOT NULL, set_at BIGINT NOT NULL, PRIMARY KEY (table_id, account_id));"
         "CREATE INDEX IF NOT EXISTS scores_by_value ON scores (table_id, value DESC, set_at);"
         // Counted sign-in and creation tries, each kept until its window ends.
         "CREATE TABLE IF NOT EXISTS attempts (kind TEXT NOT NULL, key TEXT NOT NULL, try_id BIGINT NOT NULL, "
         "at BIGINT NOT NULL, expires_at BIGINT NOT NULL);"
         "CREATE INDEX IF NOT EXISTS attempts_by_key ON attempts (kind, key, expires_at);"
         "CREATE INDEX IF NOT EXISTS attempts_by_try ON attempts (try_id);"
         "CREATE INDEX IF NOT EXISTS attempts_by_expiry ON attempts (expires_at);"
         "CREATE TABLE IF NOT EXISTS sign_in_addresses (name_key TEXT NOT NULL, address TEXT NOT NULL, "
         "PRIMARY KEY (name_key, address));"
         // Scores posted with their run's replay wait here for a verifier; the replay (base64) is
         // dropped once decided, and kept in score_proofs with the best it proved.
         "CREATE TABLE IF NOT EXISTS verifications (id " + idColumn +
         ", account_id BIGINT NOT NULL REFERENCES accounts (id), table_id INTEGER NOT NULL, value INTEGER NOT NULL, "
         "text TEXT NOT NULL, extra_data TEXT NOT NULL, set_at BIGINT NOT NULL, replay TEXT NOT NULL, "
         "state TEXT NOT NULL, reason TEXT NOT NULL);"
         "CREATE INDEX IF NOT EXISTS verifications_waiting ON verifications (state, id);"
         "CREATE TABLE IF NOT EXISTS score_proofs (table_id INTEGER NOT NULL, "
         "account_id BIGINT NOT NULL REFERENCES accounts (id), replay TEXT NOT NULL, PRIMARY KEY (table_id, account_id));";
}

std::unique_ptr<Storage> OpenSqlite(const std::string& file, std::size_t connections) {
  SqlStorage::Peer peer{
      .connect =
          [file] {
            auto connection = std::make_unique<SqliteConnection>(file);
            // A write is in the journal before it is answered, so it outlives the server's process
            // (kill -9 included); the journal is synced to the disk at checkpoints, not at every write.
            // Checkpoints (which sync the file) run on the housekeeping connection, never inside a request's write.
            connection->Execute(
                "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON; "
                "PRAGMA wal_autocheckpoint = 0;");
            return std::unique_ptr<SqlConnection>(std::move(connection));
          },
      .schema = Tables("INTEGER PRIMARY KEY AUTOINCREMENT"),
      .oneWriterAtATime = true,
      .housekeeping = "PRAGMA wal_checkpoint(PASSIVE);",
      .beginWrite = "BEGIN IMMEDIATE"};
  return std::make_unique<SqlStorage>(connections, std::move(peer));
}

std::unique_ptr<Storage> OpenPostgres(const std::string& uri, std::size_t connections) {
  // Several servers may start at once on one database: the lock lets one make the schema at a time.
  constexpr const char* kSchemaLock = "SELECT pg_advisory_lock(583379);";
  SqlStorage::Peer peer{
      .connect = [uri] { return std::unique_ptr<SqlConnection>(std::make_unique<PostgresConnection>(uri)); },
      .schema = kSchemaLock + Tables("BIGSERIAL PRIMARY KEY") + "SELECT pg_advisory_unlock(583379);",
      // Every process's counting transactions take one lock in turn: a check and its count are one step.
      .beginWrite = "BEGIN; SELECT pg_advisory_xact_lock(583380);",
      .claimLock = " FOR UPDATE SKIP LOCKED"};
  return std::make_unique<SqlStorage>(connections, std::move(peer));
}

}  // namespace

std::unique_ptr<Storage> OpenStorage(const std::string& database, std::size_t connections) {
  const std::string sqlitePrefix = "sqlite:";
  if (database.starts_with(sqlitePrefix)) {
    const std::string file = database.substr(sqlitePrefix.size());
    if (file.empty()) throw StorageUnavailable("sqlite: no file named");
    return OpenSqlite(file, connections);
  }
  if (database.starts_with("postgresql://") || database.starts_with("postgres://"))
    return OpenPostgres(database, connections);
  throw StorageUnavailable("database must be sqlite:FILE or postgresql://...");
}

}  // namespace portal
