#pragma once

#include <string>

namespace portal {

// The load against the portal as deployed for many players (HAProxy, three portal processes, a PostgreSQL
// primary and standby: deploy/, docs/DEPLOY.md), with 1, 2 and 3 processes in the rotation in turns, the
// same players throughout. Prints each turn's figures and the cores each process used; false when an
// answer was not the one meant.
bool RunDeployedLoad(const std::string& portalExecutable, const std::string& balancerConfig, int players, int rounds);

}  // namespace portal
