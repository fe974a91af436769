#pragma once

#include <optional>
#include <string>

#include "portal-server/core/PortalServer.h"

namespace portal {

// The command line's settings; nullopt and a one-line `error` for an unknown option or a bad value.
std::optional<ServerSettings> ParseServerOptions(int argc, char** argv, std::string& error);

}  // namespace portal
