#pragma once

#include <optional>
#include <string>

#include "portal-server/core/PortalServer.h"

namespace portal {

// The news folder of this build: the shipped text and the picture drawn at build time.
std::string BuiltNewsDir();

// The game (`murkhalls`, the default verifier of scores' replays) beside the running executable, as
// installed, or one folder up, as built; empty when there is none.
std::string GameBesideUs();

// The command line's settings (the news folder BuiltNewsDir() unless given); nullopt and a one-line `error` for an unknown option or a bad value.
std::optional<ServerSettings> ParseServerOptions(int argc, char** argv, std::string& error);

}  // namespace portal
