#pragma once

#include <string>

#include "portal-server/load/LoadRun.h"

namespace portal {

// One run's figures on the standard output: requests per second, then p50 and p99 of each request kind.
void ReportLoad(const std::string& what, int players, const LoadFigures& figures);

}  // namespace portal
