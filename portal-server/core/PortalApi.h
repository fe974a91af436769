#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "portal-server/core/ApiContext.h"
#include "portal-server/core/ApiTypes.h"
#include "portal-server/core/Passwords.h"
#include "portal-server/core/AttemptLimits.h"
#include "portal-server/core/Storage.h"
#include "portal-server/core/VerificationWorkers.h"
#include "portal-server/core/Verifier.h"

namespace portal {

// The portal's requests apart from HTTP: routes a request to its handler and turns every refusal
// into its 4xx answer and a database gone away into 503. Safe to call from many threads at once.
class PortalApi {
 public:
  struct Settings {
    std::string newsDir;
    HashStrength hashing = HashStrength::Interactive;
    AttemptLimits limits;
    std::int64_t sessionSeconds = 30 * 24 * 60 * 60;
    // Where the reasons behind 503 and 500 answers go; they never reach the answer.
    std::function<void(const std::string&)> log = [](const std::string&) {};
    // Scores come with their run's replay, played by `verifyWorkers` verifiers in this process (0: by
    // verifier processes on the same database); one without a replay is taken only when acceptUnverified.
    VerifierSettings verifier;
    int verifyWorkers = 1;
    bool acceptUnverified = false;
    int verdictWaitMs = 5000;
  };

  // The largest replay a score may carry (a 600 s run is well under half of it).
  static constexpr std::size_t kLargestReplay = 512 * 1024;
  // A score post's body, its replay in base64 included; every other request's body is kLargestPlainBody at most.
  static constexpr std::size_t kLargestBody = 4096 + kLargestReplay / 3 * 4 + 4;
  static constexpr std::size_t kLargestPlainBody = 4096;

  // `now` gives seconds since 1970; tests drive it.
  PortalApi(Storage& storage, Settings settings, std::function<std::int64_t()> now);
  // The verifiers finish the verification under way first.
  ~PortalApi();

  ApiResponse Handle(const ApiRequest& request);

 private:
  ApiResponse Route(const ApiRequest& request);

  Passwords passwords_;
  ApiContext context_;
  std::function<void(const std::string&)> log_;
  std::unique_ptr<VerificationWorkers> verifiers_;
};

}  // namespace portal
