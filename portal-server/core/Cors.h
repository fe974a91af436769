#pragma once

#include <string>
#include <vector>

#include "portal-server/core/ApiTypes.h"

namespace portal {

// Cross-origin answers for browser pages served from other origins: only an origin on the
// allow-list (exact `scheme://host[:port]`) is told it may read the answer; nothing by default.
class Cors {
 public:
  explicit Cors(std::vector<std::string> allowedOrigins) : allowed_(std::move(allowedOrigins)) {}

  // Adds the headers that let the request's origin read `reply`; `allowedMethods` answers a preflight.
  void Admit(const ApiRequest& request, const std::string& allowedMethods, ApiResponse& reply) const;

 private:
  std::vector<std::string> allowed_;
};

}  // namespace portal
