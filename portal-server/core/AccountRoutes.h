#pragma once

#include <optional>

#include "portal-server/core/ApiContext.h"
#include "portal-server/core/ApiTypes.h"

namespace portal {

ApiResponse CreateAccount(ApiContext& context, const ApiRequest& request);
ApiResponse SignIn(ApiContext& context, const ApiRequest& request);
ApiResponse CheckSession(ApiContext& context, const ApiRequest& request);
ApiResponse SignOut(ApiContext& context, const ApiRequest& request);

// The open session the request's bearer token names, if any; a malformed header throws ApiError 400.
std::optional<SessionRecord> SessionOf(ApiContext& context, const ApiRequest& request);
// As SessionOf, but no open session throws ApiError 401.
SessionRecord RequireSession(ApiContext& context, const ApiRequest& request);

}  // namespace portal
