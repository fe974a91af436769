#pragma once

#include <cstdint>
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

// The database gave no answer within its bound: a write sent may still be done once it answers
// again (the portal's writes can be sent again safely).
struct StorageSilent : StorageUnavailable {
  using StorageUnavailable::StorageUnavailable;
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
};

struct AddScoreResult {
  bool newBest = false;
  ScoreEntry best;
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

  // Keeps the player's best on the table: the post replaces it only when its value is higher.
  virtual AddScoreResult AddScore(std::int64_t accountId, int table, const ScorePost& post) = 0;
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
