#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "portal-server/core/Passwords.h"
#include "portal-server/core/AttemptLimits.h"
#include "portal-server/core/Storage.h"

namespace portal {

// What the request handlers share: the storage, the password hashing, the limits on tries, the clock
// (seconds since 1970) and the settings.
struct ApiContext {
  Storage& storage;
  Passwords& passwords;
  AttemptLimits limits;
  std::function<std::int64_t()> now;
  std::string newsDir;
  std::int64_t sessionSeconds = 30 * 24 * 60 * 60;
  // A score without its run's replay is stored (unverified) only when this holds.
  bool acceptUnverified = false;
  // How long a score post waits for its replay's verdict before it answers 202.
  int verdictWaitMs = 5000;
  // Tells this process's verifiers a score was queued (others find it by themselves).
  std::function<void()> wakeVerifiers = [] {};
};

}  // namespace portal
