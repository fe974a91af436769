/*
 * Keeps accounts, sessions, trophies, scores and queued replays in a SQL database, with the
 * differences between databases handed in as a Peer. Reads, single writes and transactions meet in
 * OnLease, which borrows a pooled connection, makes writers take turns where the database needs it
 * and retries once after a failure. A database that gave no answer is left alone for a second, so
 * that requests fail at once instead of queueing up on it. Queued scores leave through
 * ClaimVerification as a Claim, which may hold a connection and an open transaction until it is
 * accepted or refused.
 */
#include "portal-server/core/SqlStorage.h"

#include "portal-server/core/AttemptCounts.h"
#include "portal-server/core/Base64.h"

namespace portal {

namespace {

// Reads by position, so it must stay in step with kEntryColumns. The sixth column counts the
// score's proofs, and anything above 0 marks the entry verified.
ScoreEntry EntryFrom(const SqlRow& row) {
  // name, value, text, extra_data, set_at
  return ScoreEntry{.name = AsText(row[0]),
                    .value = static_cast<std::int32_t>(AsInt(row[1])),
                    .text = AsText(row[2]),
                    .extraData = AsText(row[3]),
                    .setAt = AsInt(row[4]),
                    .verified = AsInt(row[5]) != 0};
}

// A query using this list must name scores `s` and accounts `a`, since the columns and the inner
// count refer to those aliases.
const std::string kEntryColumns =
    "a.name, s.value, s.text, s.extra_data, s.set_at, "
    "(SELECT COUNT(*) FROM score_proofs p WHERE p.table_id = s.table_id AND p.account_id = s.account_id)";
// Keeps one best per account and table, replaced only by a higher value. With 500 stored, posting
// 500 or 400 changes nothing and returns no row, which callers read as "not a new best".
const std::string kUpsertScore =
    "INSERT INTO scores (table_id, account_id, value, text, extra_data, set_at) VALUES ($1, $2, $3, $4, $5, $6) "
    "ON CONFLICT (table_id, account_id) DO UPDATE SET value = excluded.value, text = excluded.text, "
    "extra_data = excluded.extra_data, set_at = excluded.set_at WHERE excluded.value > scores.value "
    "RETURNING account_id";

// The order must match $1 to $6 in kUpsertScore.
std::vector<SqlValue> ScoreParameters(std::int64_t accountId, int table, const ScorePost& post) {
  return {std::int64_t{table}, accountId, std::int64_t{post.value}, post.text, post.extraData, post.at};
}

// The entry's rank: 1 plus the players with a higher best on its table.
const std::string kRankColumn = "(SELECT COUNT(*) FROM scores h WHERE h.table_id = s.table_id AND h.value > s.value) + 1";

}  // namespace

SqlStorage::SqlStorage(std::size_t connections, Peer peer)
    : pool_(connections, peer.connect),
      oneWriterAtATime_(peer.oneWriterAtATime),
      beginWrite_(peer.beginWrite),
      claimLock_(peer.claimLock) {
  {
    // The schema is applied before the constructor ends, so no method runs without its tables. The
    // inner block ends the lease before the housekeeper's connection is opened; a failure here
    // drops the connection and makes the construction fail.
    auto lease = Take();
    try {
      lease->Execute(peer.schema);
    } catch (...) {
      lease.MarkBroken();
      throw;
    }
  }
  if (peer.housekeeping.empty()) return;
  // The housekeeper gets a connection outside the pool, so it never competes with requests for
  // one. It is opened here, on the constructing thread, so a failure to connect reaches the
  // constructor's caller rather than ending the thread.
  housekeeper_ = std::jthread([this, connection = peer.connect(), statement = peer.housekeeping](std::stop_token stop) mutable {
    KeepHouse(stop, std::move(connection), statement);
  });
}

void SqlStorage::KeepHouse(std::stop_token stop, std::unique_ptr<SqlConnection> connection, const std::string& statement) {
  // Guards no data: the condition variable needs a lock to sleep on, and no other thread sees this
  // one.
  std::mutex mutex;
  std::condition_variable_any tick;
  std::unique_lock lock(mutex);
  for (;;) {
    // Wakes a second later, or at once when the storage is closing.
    tick.wait_for(lock, stop, std::chrono::seconds(1), [] { return false; });
    if (stop.stop_requested()) return;
    try {
      connection->Execute(statement);
    } catch (const StorageUnavailable&) {
      // A checkpoint that could not run now runs at the next tick; the journal only grows meanwhile.
    }
  }
}

// Refuses work during the quiet second that NoteSilent starts, without touching the pool: silence
// noted at 10.0 s turns requests away until 11.0 s.
void SqlStorage::CheckNotSilent() const {
  if (std::chrono::steady_clock::now() < quietUntil_.load()) throw StorageUnavailable("database gave no answer a moment ago");
}

void SqlStorage::NoteSilent() { quietUntil_ = std::chrono::steady_clock::now() + std::chrono::seconds(1); }

ConnectionPool<SqlConnection>::Lease SqlStorage::Take() {
  try {
    return pool_.Take();
  } catch (const StorageSilent&) {
    // Silence met while getting a connection starts the quiet second too, just like silence during
    // a statement.
    NoteSilent();
    throw;
  }
}

// A kept connection may have outlived its database server's restart: one retry on a fresh one.
// A database that did not answer is not asked again: the request has had its time.
template <typename Work>
auto SqlStorage::OnLease(bool writes, Work work) {
  CheckNotSilent();
  // The second round runs `work` again from its beginning on another lease, so `work` must bear
  // being repeated and must not rely on anything left from the first round.
  for (int attempt = 0;; ++attempt) {
    auto lease = Take();
    try {
      // The turn is taken with the connection in hand, so a writer never holds it while it waits for one.
      std::unique_lock turn(writer_, std::defer_lock);
      // Reads skip the turn, as do all writes when the database handles several writers itself.
      // The turn is declared after the lease, so it is given up before the connection goes back.
      if (writes && oneWriterAtATime_) turn.lock();
      return work(*lease);
    } catch (const StorageSilent&) {
      lease.MarkBroken();
      NoteSilent();
      throw;
    } catch (const StorageUnavailable&) {
      // Dropping the connection rolls back whatever a transaction on it had done.
      lease.MarkBroken();
      if (attempt > 0) throw;
    }
  }
}

std::vector<SqlRow> SqlStorage::Run(const std::string& sql, const std::vector<SqlValue>& parameters, bool writes) {
  return OnLease(writes, [&](SqlConnection& connection) { return connection.Run(sql, parameters); });
}

// Runs `work` between BEGIN and COMMIT on one connection. A StorageUnavailable from `work` skips
// the COMMIT, and OnLease drops the connection and with it the half-done changes. The result is
// handed on only once the COMMIT has gone through, and `work` must return a value because it is
// held across that step.
template <typename Work>
auto SqlStorage::InTransaction(Work work, bool countsTries) {
  return OnLease(true, [&](SqlConnection& connection) {
    // BEGIN IMMEDIATE takes SQLite's write lock at the start; a plain BEGIN would ask for it at
    // the first write, which can fail after the transaction has already read. Transactions that
    // count tries open with the Peer's own statement instead.
    connection.Execute(countsTries ? beginWrite_ : oneWriterAtATime_ ? "BEGIN IMMEDIATE" : "BEGIN");
    auto result = work(connection);
    connection.Execute("COMMIT");
    return result;
  });
}

std::vector<SqlRow> SqlStorage::Read(const std::string& sql, const std::vector<SqlValue>& parameters) {
  return Run(sql, parameters, false);
}

std::vector<SqlRow> SqlStorage::Write(const std::string& sql, const std::vector<SqlValue>& parameters) {
  return Run(sql, parameters, true);
}

// Duplicates are decided by `nameKey`, not by the name as shown. A taken key inserts nothing, so
// no id comes back and the result is false; as one statement does both the check and the insert,
// two requests for the same key cannot both succeed.
bool SqlStorage::CreateAccount(const std::string& name, const std::string& nameKey, const std::string& passwordHash,
                               std::int64_t now) {
  return !Write(
              "INSERT INTO accounts (name, name_key, password_hash, created_at) VALUES ($1, $2, $3, $4) "
              "ON CONFLICT (name_key) DO NOTHING RETURNING id",
              {name, nameKey, passwordHash, now})
              .empty();
}

std::optional<AccountRecord> SqlStorage::FindAccount(const std::string& nameKey) {
  const auto rows = Read("SELECT id, name, password_hash FROM accounts WHERE name_key = $1", {nameKey});
  if (rows.empty()) return std::nullopt;
  return AccountRecord{.id = AsInt(rows[0][0]), .name = AsText(rows[0][1]), .passwordHash = AsText(rows[0][2])};
}

void SqlStorage::OpenSession(const std::string& tokenHash, std::int64_t accountId, std::int64_t expiresAt) {
  Write("INSERT INTO sessions (token_hash, account_id, expires_at) VALUES ($1, $2, $3)", {tokenHash, accountId, expiresAt});
}

// A session is over at its expiry second: one that expires at 1000 is found at 999 but not at
// 1000. PurgeSessions deletes by the same bound, so it never removes a session that would still be
// found here.
std::optional<SessionRecord> SqlStorage::FindSession(const std::string& tokenHash, std::int64_t now) {
  const auto rows = Read(
      "SELECT s.account_id, a.name, s.expires_at FROM sessions s JOIN accounts a ON a.id = s.account_id "
      "WHERE s.token_hash = $1 AND s.expires_at > $2",
      {tokenHash, now});
  if (rows.empty()) return std::nullopt;
  return SessionRecord{.accountId = AsInt(rows[0][0]), .name = AsText(rows[0][1]), .expiresAt = AsInt(rows[0][2])};
}

void SqlStorage::EndSession(const std::string& tokenHash) {
  Write("DELETE FROM sessions WHERE token_hash = $1", {tokenHash});
}

void SqlStorage::PurgeSessions(std::int64_t accountId, std::int64_t now) {
  Write("DELETE FROM sessions WHERE account_id = $1 AND expires_at <= $2", {accountId, now});
}

// The first unlock time is kept: unlocking again inserts nothing, and the stored time is read back
// and reported with `isNew` false.
UnlockResult SqlStorage::UnlockTrophy(std::int64_t accountId, int trophyId, std::int64_t now) {
  const auto inserted = Write(
      "INSERT INTO trophies (account_id, trophy_id, unlocked_at) VALUES ($1, $2, $3) "
      "ON CONFLICT (account_id, trophy_id) DO NOTHING RETURNING unlocked_at",
      {accountId, std::int64_t{trophyId}, now});
  if (!inserted.empty()) return UnlockResult{.isNew = true, .unlockedAt = AsInt(inserted[0][0])};
  const auto kept = Read("SELECT unlocked_at FROM trophies WHERE account_id = $1 AND trophy_id = $2",
                         {accountId, std::int64_t{trophyId}});
  // The insert and the read are separate statements, so the row that caused the conflict may be
  // gone by now.
  if (kept.empty()) throw StorageUnavailable("trophy neither inserted nor found");
  return UnlockResult{.isNew = false, .unlockedAt = AsInt(kept[0][0])};
}

std::vector<TrophyRecord> SqlStorage::Trophies(std::int64_t accountId) {
  std::vector<TrophyRecord> trophies;
  for (const SqlRow& row : Read("SELECT trophy_id, unlocked_at FROM trophies WHERE account_id = $1", {accountId}))
    trophies.push_back({.id = static_cast<int>(AsInt(row[0])), .unlockedAt = AsInt(row[1])});
  return trophies;
}

AddScoreResult SqlStorage::AddScore(std::int64_t accountId, int table, const ScorePost& post) {
  // The new best and the removal of the old proof commit together; otherwise a reader could see
  // the new score marked as verified by the replay of the old one.
  const bool newBest = InTransaction([&](SqlConnection& connection) {
    const bool replaced = !connection.Run(kUpsertScore, ScoreParameters(accountId, table, post)).empty();
    // A best no verifier played is not verified, whatever proved the one it replaced.
    if (replaced)
      connection.Run("DELETE FROM score_proofs WHERE table_id = $1 AND account_id = $2", {std::int64_t{table}, accountId});
    return replaced;
  }, false);
  // Read after the commit, so a post that did not beat the stored best gets that best back:
  // posting 400 over 500 returns the entry with 500.
  const auto best = EntryOf(table, accountId);
  if (!best) throw StorageUnavailable("score neither stored nor found");
  return AddScoreResult{.newBest = newBest, .best = *best};
}

// Equal values are ordered by who reached them first, then by account id, so the list's order is
// fixed even when times are equal too.
std::vector<ScoreEntry> SqlStorage::Top(int table, int limit) {
  const auto rows = Read("SELECT " + kEntryColumns +
                             " FROM scores s JOIN accounts a ON a.id = s.account_id WHERE s.table_id = $1 "
                             "ORDER BY s.value DESC, s.set_at ASC, s.account_id ASC LIMIT $2",
                         {std::int64_t{table}, std::int64_t{limit}});
  std::vector<ScoreEntry> entries;
  for (const SqlRow& row : rows) {
    ScoreEntry entry = EntryFrom(row);
    // Equal values share a rank: the first of them is ranked by its place in the list.
    const bool tied = !entries.empty() && entries.back().value == entry.value;
    // Values 900, 700, 700, 500 get ranks 1, 2, 2, 4, which agrees with the count that kRankColumn
    // makes for a single entry.
    entry.rank = tied ? entries.back().rank : static_cast<std::int64_t>(entries.size()) + 1;
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::optional<ScoreEntry> SqlStorage::EntryOf(int table, std::int64_t accountId) {
  const auto rows = Read("SELECT " + kEntryColumns + ", " + kRankColumn +
                             " FROM scores s JOIN accounts a ON a.id = s.account_id "
                             "WHERE s.table_id = $1 AND s.account_id = $2",
                         {std::int64_t{table}, accountId});
  if (rows.empty()) return std::nullopt;
  ScoreEntry entry = EntryFrom(rows[0]);
  // kEntryColumns fills places 0 to 5, so the appended rank is at 6; a column added to that list
  // moves it.
  entry.rank = AsInt(rows[0][6]);
  return entry;
}

AttemptVerdict SqlStorage::ReserveSignIn(const std::string& nameKey, const std::string& address,
                                         const AttemptLimits& limits, std::int64_t now) {
  // The whole reservation is one transaction, so what it reads and what it records belong
  // together. It may run a second time if the connection fails, after the first run has been
  // rolled back or its outcome lost.
  return InTransaction([&](SqlConnection& connection) { return ReserveSignInOn(connection, nameKey, address, limits, now); });
}

void SqlStorage::ConfirmSignIn(std::int64_t tryId, const std::string& nameKey, const std::string& address) {
  InTransaction([&](SqlConnection& connection) {
    ConfirmSignInOn(connection, tryId, nameKey, address);
    // Nobody uses this value; InTransaction needs a result to hold across the COMMIT.
    return true;
  });
}

AttemptVerdict SqlStorage::ReserveCreation(const std::string& address, const AttemptLimits& limits, std::int64_t now) {
  return InTransaction([&](SqlConnection& connection) { return ReserveCreationOn(connection, address, limits, now); });
}

// A claim of a queued score. With a row lock (PostgreSQL) it keeps its connection and transaction
// open until it is decided, so a verifier that dies lets the row go with its connection; without one
// (SQLite, one verifier) it holds nothing and decides in a transaction of its own.
class SqlStorage::Claim : public VerificationClaim {
 public:
  Claim(SqlStorage& storage, std::optional<ConnectionPool<SqlConnection>::Lease> lease, QueuedScore score)
      : storage_(storage), lease_(std::move(lease)), score_(std::move(score)) {}
  ~Claim() override {
    // Undecided: the transaction is rolled back with the connection, the row waits for another verifier.
    if (lease_ && !decided_) lease_->MarkBroken();
  }

  const QueuedScore& score() const override { return score_; }

  // A better score may have been stored since this one was queued. With 900 stored and 700 queued
  // the upsert returns no row, so the 900 keeps its own proof state and no replay is saved, yet
  // the queued row is still marked verified.
  void Accept() override {
    Decide([&](SqlConnection& connection) {
      if (connection.Run(kUpsertScore, ScoreParameters(score_.accountId, score_.table, score_.post)).empty()) return;
      connection.Run(
          "INSERT INTO score_proofs (table_id, account_id, replay) VALUES ($1, $2, $3) "
          "ON CONFLICT (table_id, account_id) DO UPDATE SET replay = excluded.replay",
          {std::int64_t{score_.table}, score_.accountId, ToBase64(score_.replay)});
    }, "verified", "");
  }

  void Refuse(const std::string& reason) override {
    Decide([](SqlConnection&) {}, "refused", reason);
  }

 private:
  // Commits the effect of `work` and the verdict together, so a row cannot be marked decided
  // without its score being handled, or the reverse. Once the state is no longer 'waiting',
  // ClaimVerification passes the row by.
  template <typename Work>
  void Decide(Work work, const char* state, const std::string& reason) {
    const auto record = [&](SqlConnection& connection) {
      work(connection);
      // The replay is kept only with the best it proved.
      connection.Run("UPDATE verifications SET state = $1, reason = $2, replay = '' WHERE id = $3",
                     {std::string(state), reason, score_.id});
      return true;
    };
    if (!lease_) {
      storage_.InTransaction(record, false);
    } else {
      // There is no retry on this path: the row lock and the open transaction belong to this
      // connection and cannot be moved to a fresh one.
      try {
        record(**lease_);
        (*lease_)->Execute("COMMIT");
      } catch (const StorageUnavailable&) {
        // The claim ends here even though the verdict failed. If the COMMIT did not take effect,
        // the row is still waiting and can be claimed again.
        lease_->MarkBroken();
        decided_ = true;
        throw;
      }
    }
    // From now on the destructor leaves the connection unmarked, so the pool can use it again.
    decided_ = true;
  }

  // A reference only: the storage must outlive its claims.
  SqlStorage& storage_;
  // Empty when the database has no row lock; otherwise it carries the transaction opened in
  // ClaimVerification.
  std::optional<ConnectionPool<SqlConnection>::Lease> lease_;
  QueuedScore score_;
  bool decided_ = false;
};

// The score goes only into the queue; the scores table is untouched until a claim on the row is
// accepted. Base64 lets the replay's raw bytes travel as text, and ClaimVerification turns them
// back.
std::int64_t SqlStorage::QueueScore(std::int64_t accountId, int table, const ScorePost& post, const std::string& replay) {
  const auto rows = Write(
      "INSERT INTO verifications (account_id, table_id, value, text, extra_data, set_at, replay, state, reason) "
      "VALUES ($1, $2, $3, $4, $5, $6, $7, 'waiting', '') RETURNING id",
      {accountId, std::int64_t{table}, std::int64_t{post.value}, post.text, post.extraData, post.at, ToBase64(replay)});
  if (rows.empty()) throw StorageUnavailable("queued score has no id");
  return AsInt(rows[0][0]);
}

// A claimed row still counts, since its state changes only when the claim is decided.
int SqlStorage::WaitingScores(std::int64_t accountId, int table) {
  const auto rows = Read("SELECT COUNT(*) FROM verifications WHERE account_id = $1 AND table_id = $2 AND state = 'waiting'",
                         {accountId, std::int64_t{table}});
  return rows.empty() ? 0 : static_cast<int>(AsInt(rows[0][0]));
}

std::optional<VerificationRecord> SqlStorage::VerificationOf(std::int64_t id) {
  const auto rows = Read("SELECT state, reason FROM verifications WHERE id = $1", {id});
  if (rows.empty()) return std::nullopt;
  const std::string state = AsText(rows[0][0]);
  // Any state other than the two final ones reads as Waiting, which includes a row that a verifier
  // is working on.
  return VerificationRecord{.state = state == "verified"   ? VerificationState::Verified
                                     : state == "refused" ? VerificationState::Refused
                                                          : VerificationState::Waiting,
                            .reason = AsText(rows[0][1])};
}

// Hands out the waiting score with the lowest id, or nullptr when there is none to take. The row
// itself is not marked as claimed: only the lock, where there is one, keeps others off it.
std::unique_ptr<VerificationClaim> SqlStorage::ClaimVerification() {
  const std::string oldest =
      "SELECT id, account_id, table_id, value, text, extra_data, set_at, replay FROM verifications "
      "WHERE state = 'waiting' ORDER BY id LIMIT 1" + claimLock_;
  const auto queued = [](const SqlRow& row) {
    return QueuedScore{.id = AsInt(row[0]),
                       .accountId = AsInt(row[1]),
                       .table = static_cast<int>(AsInt(row[2])),
                       .post = {.value = static_cast<std::int32_t>(AsInt(row[3])), .text = AsText(row[4]),
                                .extraData = AsText(row[5]), .at = AsInt(row[6])},
                       // Only this server wrote the column, from bytes it had.
                       .replay = FromBase64(AsText(row[7])).value_or("")};
  };
  // Without a lock, a second call made before the first claim is decided would return the same
  // row, so this branch relies on claims being worked one at a time.
  if (claimLock_.empty()) {
    const auto rows = Read(oldest, {});
    if (rows.empty()) return nullptr;
    return std::make_unique<Claim>(*this, std::nullopt, queued(rows[0]));
  }
  // OnLease would give the connection back as soon as the work returned, but this one has to stay
  // with the claim to keep the row locked.
  std::optional<ConnectionPool<SqlConnection>::Lease> lease(pool_.Take());
  try {
    (*lease)->Execute("BEGIN");
    const auto rows = (*lease)->Run(oldest, {});
    if (rows.empty()) {
      (*lease)->Execute("COMMIT");
      // The COMMIT before this closes the empty transaction, so the connection returns to the pool
      // without one open.
      return nullptr;
    }
    const QueuedScore score = queued(rows[0]);
    // The lease moves into the claim, and the transaction stays open beyond this method until
    // Accept, Refuse or the claim's destructor ends it.
    return std::make_unique<Claim>(*this, std::move(lease), score);
  } catch (const StorageUnavailable&) {
    lease->MarkBroken();
    throw;
  }
}

// Gives nullopt both when the account has no proven score on the table and when the stored text
// does not decode.
std::optional<std::string> SqlStorage::ReplayOf(int table, const std::string& nameKey) {
  const auto rows = Read(
      "SELECT p.replay FROM score_proofs p JOIN accounts a ON a.id = p.account_id WHERE p.table_id = $1 AND a.name_key = $2",
      {std::int64_t{table}, nameKey});
  if (rows.empty()) return std::nullopt;
  return FromBase64(AsText(rows[0][0]));
}

// Goes through Read like any query, so it also throws during the quiet second and gets the one
// retry.
void SqlStorage::Ping() { Read("SELECT 1", {}); }

}  // namespace portal
