#pragma once

#include "app/services/desktop/MachineServices.h"

namespace murk {

// The windowed desktop build: this machine's services and the portal of `--portal`, else of
// settings/portal.txt, else the game's own, run in-process.
class DesktopServices : public MachineServices {
 public:
  DesktopServices(const Options& options, const Needs& needs, const LogSink& log)
      : MachineServices(options, needs, log, false) {}
};

}  // namespace murk
