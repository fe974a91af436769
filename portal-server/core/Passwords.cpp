/*
 * Makes and checks password hashes, both drawing on one semaphore that bounds how many run
 * together. The constructor also starts hashing a fixed text, which MatchNone later checks
 * against.
 */
#include "portal-server/core/Passwords.h"

#include <sodium.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "portal-server/core/ApiTypes.h"

namespace portal {

namespace {

// Holds one of the hashing turns for as long as it lives.
class Turn {
 public:
  explicit Turn(std::counting_semaphore<>& turns) : turns_(turns) { turns_.acquire(); }
  Turn(const Turn&) = delete;
  Turn& operator=(const Turn&) = delete;
  ~Turn() { turns_.release(); }

 private:
  std::counting_semaphore<>& turns_;
};

}  // namespace

Passwords::Passwords(HashStrength strength)
    : turns_(Turns()),
      opsLimit_(strength == HashStrength::Interactive ? crypto_pwhash_OPSLIMIT_INTERACTIVE : crypto_pwhash_OPSLIMIT_MIN),
      memLimit_(strength == HashStrength::Interactive ? crypto_pwhash_MEMLIMIT_INTERACTIVE : crypto_pwhash_MEMLIMIT_MIN) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
  // The thread uses turns_ and both limits, so they must be set before it starts. noneHash_ is
  // declared after them and destroyed first, which waits for the thread.
  noneHash_ = std::async(std::launch::async, [this] { return Hash("no account has this password"); }).share();
}

// hardware_concurrency is 0 when unknown, which gives 2; 16 cores give 8.
std::ptrdiff_t Passwords::Turns() { return std::clamp<std::ptrdiff_t>(std::thread::hardware_concurrency(), 2, 8); }

std::string Passwords::Hash(const std::string& password) {
  const Turn turn(turns_);
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(hash, password.data(), password.size(), opsLimit_, memLimit_) != 0)
    throw ApiError(503, "server busy, try again");
  return hash;
}

bool Passwords::Matches(const std::string& hash, const std::string& password) {
  const Turn turn(turns_);
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

// get runs before Matches takes a turn, so waiting for the hash does not keep a turn from the
// thread making it.
void Passwords::MatchNone(const std::string& password) { Matches(noneHash_.get(), password); }

}  // namespace portal
