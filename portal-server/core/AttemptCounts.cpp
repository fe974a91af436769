/*
 * Keeps the limits on sign-ins and account creations as rows in the attempts table, each with the
 * time it stops counting. A reservation first deletes expired rows, then works out how long the
 * caller must wait, and adds rows only when that is 0, so a refused try does not lengthen the
 * wait. The rows of one sign-in try share an id, by which a confirmed sign-in removes them. The
 * caller's transaction must span a whole reservation, or two tries could both pass the check
 * before either is counted.
 */
#include "portal-server/core/AttemptCounts.h"

#include <algorithm>
#include <random>

namespace portal {

namespace {

std::string PairKey(const std::string& nameKey, const std::string& address) { return nameKey + " " + address; }

std::int64_t NewTryId() {
  // One generator per thread needs no lock.
  thread_local std::mt19937_64 random{std::random_device{}()};
  return static_cast<std::int64_t>(random() >> 1) + 1;
}

// Seconds until fewer than `limit` tries of the key are still counted; 0 when fewer are already.
std::int64_t WaitUnderLimit(SqlConnection& connection, const char* kind, const std::string& key, int limit,
                            std::int64_t now) {
  // The row at this offset is the one whose expiry brings the count below the limit. With limit 5,
  // now 90 and rows expiring at 100, 110, 120, 130 and 140, offset 4 from the latest gives 100, so
  // the wait is 10. A row found is later than now, so its wait is never 0, which would read as
  // taken. The limit must be at least 1.
  const auto rows = connection.Run(
      "SELECT expires_at FROM attempts WHERE kind = $1 AND key = $2 AND expires_at > $3 "
      "ORDER BY expires_at DESC LIMIT 1 OFFSET $4",
      {std::string(kind), key, now, std::int64_t{limit - 1}});
  return rows.empty() ? 0 : AsInt(rows[0][0]) - now;
}

// Past the account's softer limit, a try from an address it never signed in from waits its turn.
std::int64_t WaitToSlow(SqlConnection& connection, const std::string& nameKey, const std::string& address,
                        const AttemptLimits& limits, std::int64_t now) {
  const auto counted = connection.Run(
      "SELECT COUNT(*), COALESCE(MAX(at), 0) FROM attempts WHERE kind = 'account' AND key = $1 AND expires_at > $2",
      {nameKey, now});
  if (AsInt(counted[0][0]) < limits.perAccountBeforeSlowing) return 0;
  if (!connection.Run("SELECT 1 FROM sign_in_addresses WHERE name_key = $1 AND address = $2", {nameKey, address}).empty())
    return 0;
  // With slowSeconds 10 and the last counted try at 1000, a try at 1004 waits 6 seconds; from 1010
  // on the difference is no longer positive and the try may go.
  return std::max<std::int64_t>(0, AsInt(counted[0][1]) + limits.slowSeconds - now);
}

void Count(SqlConnection& connection, const char* kind, const std::string& key, std::int64_t tryId, std::int64_t now,
           std::int64_t window) {
  connection.Run("INSERT INTO attempts (kind, key, try_id, at, expires_at) VALUES ($1, $2, $3, $4, $5)",
                 {std::string(kind), key, tryId, now, now + window});
}

}  // namespace

AttemptVerdict ReserveSignInOn(SqlConnection& connection, const std::string& nameKey, const std::string& address,
                               const AttemptLimits& limits, std::int64_t now) {
  connection.Run("DELETE FROM attempts WHERE expires_at <= $1", {now});
  const std::int64_t wait =
      std::max({WaitUnderLimit(connection, "address", address, limits.perAddress, now),
                WaitUnderLimit(connection, "pair", PairKey(nameKey, address), limits.perAccountAndAddress, now),
                WaitToSlow(connection, nameKey, address, limits, now)});
  if (wait > 0) return AttemptVerdict{.retryAfter = wait};
  const std::int64_t tryId = NewTryId();
  Count(connection, "address", address, tryId, now, limits.windowSeconds);
  Count(connection, "pair", PairKey(nameKey, address), tryId, now, limits.windowSeconds);
  Count(connection, "account", nameKey, tryId, now, limits.windowSeconds);
  return AttemptVerdict{.tryId = tryId};
}

void ConfirmSignInOn(SqlConnection& connection, std::int64_t tryId, const std::string& nameKey, const std::string& address) {
  connection.Run("DELETE FROM attempts WHERE try_id = $1", {tryId});
  // Earlier failures of this name from this address are forgiven too, while those counted for the
  // address and the account stay until they expire.
  connection.Run("DELETE FROM attempts WHERE kind = 'pair' AND key = $1", {PairKey(nameKey, address)});
  // Remembering the address exempts it from WaitToSlow from now on; a repeated sign-in finds the
  // row already there.
  connection.Run("INSERT INTO sign_in_addresses (name_key, address) VALUES ($1, $2) ON CONFLICT DO NOTHING",
                 {nameKey, address});
}

AttemptVerdict ReserveCreationOn(SqlConnection& connection, const std::string& address, const AttemptLimits& limits,
                                 std::int64_t now) {
  connection.Run("DELETE FROM attempts WHERE expires_at <= $1", {now});
  const std::int64_t wait = WaitUnderLimit(connection, "create", address, limits.creationsPerAddress, now);
  if (wait > 0) return AttemptVerdict{.retryAfter = wait};
  const std::int64_t tryId = NewTryId();
  // Nothing here takes this row back, so it counts until its window ends.
  Count(connection, "create", address, tryId, now, limits.creationWindowSeconds);
  return AttemptVerdict{.tryId = tryId};
}

}  // namespace portal
