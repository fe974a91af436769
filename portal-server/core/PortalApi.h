#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "portal-server/core/ApiContext.h"
#include "portal-server/core/ApiTypes.h"
#include "portal-server/core/Passwords.h"
#include "portal-server/core/AttemptLimits.h"
#include "portal-server/core/Cors.h"
#include "portal-server/core/Storage.h"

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
    // Other origins whose pages may read the answers (see Cors.h); none by default.
    std::vector<std::string> allowedOrigins;
  };

  static constexpr std::size_t kLargestBody = 4096;

  // `now` gives seconds since 1970; tests drive it.
  PortalApi(Storage& storage, Settings settings, std::function<std::int64_t()> now);

  ApiResponse Handle(const ApiRequest& request);
  // Whether the request hashes a password: such requests are served on threads of their own.
  static bool Hashes(const ApiRequest& request);

 private:
  ApiResponse Answer(const ApiRequest& request);
  ApiResponse Route(const ApiRequest& request);
  ApiResponse Options(const ApiRequest& request);

  Passwords passwords_;
  ApiContext context_;
  std::function<void(const std::string&)> log_;
  Cors cors_;
};

}  // namespace portal
