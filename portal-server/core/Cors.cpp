/*
 * Adds cross-origin headers in stages: none without an allow-list, Vary for every request once
 * there is one, read permission for a listed origin, and the preflight answers last.
 */
#include "portal-server/core/Cors.h"

#include <algorithm>

namespace portal {

void Cors::Admit(const ApiRequest& request, const std::string& allowedMethods, ApiResponse& reply) const {
  if (allowed_.empty()) return;
  // Caches keep one answer per origin.
  reply.headers.emplace_back("Vary", "Origin");
  // Vary is already set on this early return, so a cache does not reuse an answer without the
  // permission for a listed origin.
  if (request.origin.empty() || std::ranges::find(allowed_, request.origin) == allowed_.end()) return;
  reply.headers.emplace_back("Access-Control-Allow-Origin", request.origin);
  reply.headers.emplace_back("Access-Control-Expose-Headers", "Retry-After");
  if (request.method != "OPTIONS" || request.preflightMethod.empty() || allowedMethods.empty()) return;
  reply.headers.emplace_back("Access-Control-Allow-Methods", allowedMethods);
  reply.headers.emplace_back("Access-Control-Allow-Headers", "Authorization, Content-Type");
  reply.headers.emplace_back("Access-Control-Max-Age", "600");
}

}  // namespace portal
