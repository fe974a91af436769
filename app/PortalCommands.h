#pragma once

#include "engine/core/CommandTable.h"

namespace murk {

class PortalClients;

// The portal's commands: `portal` (which client answers, and how) and `portal-window`.
engine::CommandTable PortalCommands(PortalClients& portals, engine::CommandPrint print);

}  // namespace murk
