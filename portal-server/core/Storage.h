#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "portal-server/core/AttemptLimits.h"

namespace portal {

// The database cannot be reached or failed a call: the request is answered 503 and nothing is written.
struct StorageUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct AccountRecord {
  std::int64_t id = 0;
  std::string name;
  std::string passwordHash;
};

struct SessionRecord {
  std::int64_t accountId = 0;
  std::string name;
  std::int64_t expiresAt = 0;
};

struct TrophyRecord {
  int id = 0;
  std::int64_t unlockedAt = 0;
};

struct UnlockResult {
  bool isNew = false;
  std::int64_t unlockedAt = 0;
};

struct ScorePost {
  std::int32_t value = 0;
  std::string text;
  std::string extraData;
  std::int64_t at = 0;
};

struct ScoreEntry {
  std::int64_t rank = 0;
  std::string name;
  std::int32_t value = 0;
  std::string text;
  std::string extraData;
  std::int64_t setAt = 0;
  bool verified = false;  // a verifier played its run's replay to this very score
};

struct AddScoreResult {
  bool newBest = false;
  ScoreEntry best;
};

// A score waiting for a verifier to play its run's replay.
struct QueuedScore {
  std::int64_t id = 0;
  std::int64_t accountId = 0;
  int table = 0;
  ScorePost post;
  std::string replay;  // the replay file's bytes
};

enum class VerificationState { Waiting, Verified, Refused };

struct VerificationRecord {
  VerificationState state = VerificationState::Waiting;
  std::string reason;  // why it was refused
};

// One verifier's hold on a queued score: no other verifier takes it while it is held, and one
// dropped undecided (its verifier killed, its connection gone) waits for the next verifier.
class VerificationClaim {
 public:
  virtual ~VerificationClaim() = default;
  virtual const QueuedScore& score() const = 0;
  // The score counts on its table as a verified one; its replay is kept when it is the player's best.
  virtual void Accept() = 0;
  virtual void Refuse(const std::string& reason) = 0;
};

// Everything the portal keeps. Safe to call from many threads at once; every write is committed
// before the call returns. Any failure of the database throws StorageUnavailable.
class Storage {
 public:
  virtual ~Storage() = default;

  // False when an account with the same name key exists.
  virtual bool CreateAccount(const std::string& name, const std::string& nameKey, const std::string& passwordHash,
                             std::int64_t now) = 0;
  virtual std::optional<AccountRecord> FindAccount(const std::string& nameKey) = 0;

  virtual void OpenSession(const std::string& tokenHash, std::int64_t accountId, std::int64_t expiresAt) = 0;
  // The session if it is still open at `now`.
  virtual std::optional<SessionRecord> FindSession(const std::string& tokenHash, std::int64_t now) = 0;
  virtual void EndSession(const std::string& tokenHash) = 0;
  // Removes the account's sessions that expired before `now`.
  virtual void PurgeSessions(std::int64_t accountId, std::int64_t now) = 0;

  // Idempotent: a second unlock keeps the first time.
  virtual UnlockResult UnlockTrophy(std::int64_t accountId, int trophyId, std::int64_t now) = 0;
  virtual std::vector<TrophyRecord> Trophies(std::int64_t accountId) = 0;

  // Keeps the player's best on the table: the post replaces it only when its value is higher. A score
  // stored so is not verified (the server takes such scores only when told to).
  virtual AddScoreResult AddScore(std::int64_t accountId, int table, const ScorePost& post) = 0;
  // Queues a score with its run's replay for a verifier; its id.
  virtual std::int64_t QueueScore(std::int64_t accountId, int table, const ScorePost& post, const std::string& replay) = 0;
  // How many of the account's scores on the table wait for a verifier.
  virtual int WaitingScores(std::int64_t accountId, int table) = 0;
  virtual std::optional<VerificationRecord> VerificationOf(std::int64_t id) = 0;
  // The oldest waiting score no other verifier holds; nullptr when there is none.
  virtual std::unique_ptr<VerificationClaim> ClaimVerification() = 0;
  // The replay that proved the player's best on the table (by the player's name key).
  virtual std::optional<std::string> ReplayOf(int table, const std::string& nameKey) = 0;
  // Highest first; equal values the earlier first. Ranks filled in.
  virtual std::vector<ScoreEntry> Top(int table, int limit) = 0;
  virtual std::optional<ScoreEntry> EntryOf(int table, std::int64_t accountId) = 0;

  // Counts a sign-in try for the account (its name key) from the address before its password is
  // checked, or refuses it by the limits. A refused try is not counted.
  virtual AttemptVerdict ReserveSignIn(const std::string& nameKey, const std::string& address,
                                       const AttemptLimits& limits, std::int64_t now) = 0;
  // The try's password matched: it no longer counts, nor do that address's earlier failures for the
  // account, and the address becomes one the account signs in from.
  virtual void ConfirmSignIn(std::int64_t tryId, const std::string& nameKey, const std::string& address) = 0;
  // Counts an account creation from the address before its password is hashed, or refuses it.
  virtual AttemptVerdict ReserveCreation(const std::string& address, const AttemptLimits& limits, std::int64_t now) = 0;

  // Throws StorageUnavailable when the database cannot be reached.
  virtual void Ping() = 0;
};

}  // namespace portal
