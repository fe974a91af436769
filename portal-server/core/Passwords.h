#pragma once

#include <future>
#include <semaphore>
#include <string>

namespace portal {

// How hard a password hash is to compute. Interactive is libsodium's interactive limits (2 passes,
// 64 MiB); Minimum is its floor, only for tests and fuzzing, where the hash's cost is not the subject.
enum class HashStrength { Interactive, Minimum };

// Argon2id password hashes (libsodium's crypto_pwhash_str). At most one hash per core, 2 to 8, runs
// at once, so a burst of sign-ins cannot take the machine's memory; the others wait their turn.
class Passwords {
 public:
  explicit Passwords(HashStrength strength);

  // How many hashes run at once: one per core, 2 to 8.
  static std::ptrdiff_t Turns();

  // The hash string to keep; throws ApiError 503 when the hash cannot be made (out of memory).
  std::string Hash(const std::string& password);
  bool Matches(const std::string& hash, const std::string& password);
  // Spends the time of a check for an account that does not exist, so timing does not tell.
  void MatchNone(const std::string& password);

 private:
  std::counting_semaphore<> turns_;
  unsigned long long opsLimit_;
  std::size_t memLimit_;
  // Made on a thread of its own from the start, so starting the server (in the game's own process
  // too) does not wait for a whole hash; the first check for no account waits for it.
  std::shared_future<std::string> noneHash_;
};

}  // namespace portal
