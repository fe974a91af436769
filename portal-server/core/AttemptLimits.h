#pragma once

#include <cstdint>

namespace portal {

// How many sign-in and account-creation tries the portal takes, counted in the storage so that every
// server process on one database gives the same answers. A try is counted before its password is
// hashed, so tries sent at once cannot outrun the count.
struct AttemptLimits {
  // Failed sign-ins for one account from one address before that pair waits out the window.
  int perAccountAndAddress = 5;
  // Failed sign-ins from one address, over every name, before the address waits out the window.
  int perAddress = 20;
  // Failed sign-ins for one account, from every address, past which that account's tries from
  // addresses it never signed in from are slowed to one each `slowSeconds`; never locked.
  int perAccountBeforeSlowing = 10;
  std::int64_t slowSeconds = 10;
  std::int64_t windowSeconds = 15 * 60;
  // Accounts made from one address within `creationWindowSeconds`.
  int creationsPerAddress = 10;
  std::int64_t creationWindowSeconds = 60 * 60;
};

// A try's verdict: taken (its id, to confirm it when the password matched) or refused for `retryAfter` seconds.
struct AttemptVerdict {
  std::int64_t retryAfter = 0;
  std::int64_t tryId = 0;
  bool Taken() const { return retryAfter == 0; }
};

}  // namespace portal
