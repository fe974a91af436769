#include "portal-server/core/Replies.h"

namespace portal {

ApiResponse JsonReply(int status, const nlohmann::json& body) {
  // A reason may quote part of a request; bytes that are not UTF-8 are replaced, never thrown on.
  return ApiResponse{.status = status, .body = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
}

ApiResponse ErrorReply(int status, const std::string& reason) { return JsonReply(status, {{"error", reason}}); }

}  // namespace portal
