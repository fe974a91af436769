#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "portal-server/core/ConnectionPool.h"
#include "portal-server/core/SqlConnection.h"
#include "portal-server/core/Storage.h"

namespace portal {

// The storage written once over SQL that SQLite and PostgreSQL both speak; the peers differ in
// their connection, their schema and whether writes go one at a time.
class SqlStorage : public Storage {
 public:
  struct Peer {
    ConnectionPool<SqlConnection>::Factory connect;
    std::string schema;
    // SQLite lets one writer in at a time; taking turns in-process spares the writers its busy waits.
    bool oneWriterAtATime = false;
    // Run once a second on a connection of its own, off the requests' way (SQLite's checkpoints).
    std::string housekeeping;
    // Opens a write transaction that holds off every other one that counts tries, in this process and in others.
    std::string beginWrite = "BEGIN";
    // A verifier's claim holds its row locked in a transaction of its own, which other verifiers skip
    // (PostgreSQL); empty: one verifier of one process takes the rows in turn (SQLite).
    std::string claimLock;
  };

  // Sets up the schema on one connection first; throws StorageUnavailable when that fails.
  SqlStorage(std::size_t connections, Peer peer);

  bool CreateAccount(const std::string& name, const std::string& nameKey, const std::string& passwordHash,
                     std::int64_t now) override;
  std::optional<AccountRecord> FindAccount(const std::string& nameKey) override;
  void OpenSession(const std::string& tokenHash, std::int64_t accountId, std::int64_t expiresAt) override;
  std::optional<SessionRecord> FindSession(const std::string& tokenHash, std::int64_t now) override;
  void EndSession(const std::string& tokenHash) override;
  void PurgeSessions(std::int64_t accountId, std::int64_t now) override;
  UnlockResult UnlockTrophy(std::int64_t accountId, int trophyId, std::int64_t now) override;
  std::vector<TrophyRecord> Trophies(std::int64_t accountId) override;
  AddScoreResult AddScore(std::int64_t accountId, int table, const ScorePost& post) override;
  std::int64_t QueueScore(std::int64_t accountId, int table, const ScorePost& post, const std::string& replay) override;
  int WaitingScores(std::int64_t accountId, int table) override;
  std::optional<VerificationRecord> VerificationOf(std::int64_t id) override;
  std::unique_ptr<VerificationClaim> ClaimVerification() override;
  std::optional<std::string> ReplayOf(int table, const std::string& nameKey) override;
  std::vector<ScoreEntry> Top(int table, int limit) override;
  std::optional<ScoreEntry> EntryOf(int table, std::int64_t accountId) override;
  AttemptVerdict ReserveSignIn(const std::string& nameKey, const std::string& address, const AttemptLimits& limits,
                               std::int64_t now) override;
  void ConfirmSignIn(std::int64_t tryId, const std::string& nameKey, const std::string& address) override;
  AttemptVerdict ReserveCreation(const std::string& address, const AttemptLimits& limits, std::int64_t now) override;
  void Ping() override;

 private:
  class Claim;

  std::vector<SqlRow> Read(const std::string& sql, const std::vector<SqlValue>& parameters);
  std::vector<SqlRow> Write(const std::string& sql, const std::vector<SqlValue>& parameters);
  std::vector<SqlRow> Run(const std::string& sql, const std::vector<SqlValue>& parameters, bool writes);
  // Runs `work` on one connection inside a write transaction, committed before it returns; one that
  // counts tries holds off every other such one (the peer's beginWrite).
  template <typename Work>
  auto InTransaction(Work work, bool countsTries = true);
  // Runs `work` on a connection of the pool, taking the writers' turn when it writes.
  template <typename Work>
  auto OnLease(bool writes, Work work);

  // After a database that gave no answer, requests are refused at once for a moment rather than
  // each waiting out its bound; then they try it again.
  void CheckNotSilent() const;
  void NoteSilent();
  ConnectionPool<SqlConnection>::Lease Take();

  void KeepHouse(std::stop_token stop, std::unique_ptr<SqlConnection> connection, const std::string& statement);

  ConnectionPool<SqlConnection> pool_;
  bool oneWriterAtATime_;
  std::string beginWrite_;
  std::string claimLock_;
  std::mutex writer_;
  std::atomic<std::chrono::steady_clock::time_point> quietUntil_{};
  std::jthread housekeeper_;
};

}  // namespace portal
