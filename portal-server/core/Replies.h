/*
 * Builds replies from JSON; an error becomes an object with one `error` key.
 */
#pragma once

#include <nlohmann/json.hpp>

#include "portal-server/core/ApiTypes.h"

namespace portal {

ApiResponse JsonReply(int status, const nlohmann::json& body);
ApiResponse ErrorReply(int status, const std::string& reason);

}  // namespace portal
