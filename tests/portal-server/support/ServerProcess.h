#pragma once

#include "portal-server/cluster/PortalProcess.h"

namespace portal::testing {

using portal::ReadFile;

// The portal executable of this build as a child process.
class ServerProcess : public PortalProcess {
 public:
  ServerProcess(const std::vector<std::string>& arguments, const std::string& logFile)
      : PortalProcess(MURK_PORTAL_EXECUTABLE, arguments, logFile) {}
};

}  // namespace portal::testing
