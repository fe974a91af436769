#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/http/HttpRequest.h"
#include "support/LoopbackServer.h"

namespace murk::testing {

// Short bounds, so that the slow case fails fast; the portal's own are a few seconds.
HttpLimits ShortPortalLimits();

// A portal gone wrong in one way, on every path of its API; a null server: nothing listens.
struct PortalFault {
  const char* name;
  std::function<std::unique_ptr<LoopbackServer>(const std::filesystem::path& folder)> server;
};
// Down, slower than the timeout, 500s, garbage, the wrong shape, oversized, a certificate nobody signed.
const std::vector<PortalFault>& PortalFaults();
// The address of the fault's server, or of a loopback port nobody listens on.
std::string PortalFaultAddress(const LoopbackServer* server);
// The fault's name as a test name.
std::string PortalFaultName(const ::testing::TestParamInfo<std::size_t>& info);

}  // namespace murk::testing
