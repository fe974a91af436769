#pragma once

#include "app/services/desktop/MachineServices.h"

namespace murk {

// The headless build: this machine's services and the portal that console scripts steer, unless
// `--portal` names another.
class HeadlessServices : public MachineServices {
 public:
  HeadlessServices(const Options& options, const Needs& needs, const LogSink& log)
      : MachineServices(options, needs, log, true) {}
};

}  // namespace murk
