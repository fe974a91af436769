#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "portal-server/cluster/ThrowawayCluster.h"
#include "portal-server/core/PortalApi.h"
#include "portal-server/core/Storage.h"

namespace portal::testing {

// The one PostgreSQL cluster of this test run, started on first use.
ThrowawayCluster& SharedCluster();

// A database with nothing in it: a new SQLite file, or the shared cluster's tables dropped.
// `kind` is "sqlite" or "postgresql".
std::string FreshDatabase(const std::string& kind);

// The API over a fresh database, with a clock the test drives and the cheapest password hashing.
struct ApiHarness {
  explicit ApiHarness(const std::string& kind, AttemptLimits limits = {});
  ApiHarness(const std::string& kind, PortalApi::Settings settings);

  ApiResponse Send(const std::string& method, const std::string& path, const std::string& body = "",
                   const std::string& token = "", const std::string& address = "10.0.0.1");
  // Creates the account and signs in; the token.
  std::string SignUp(const std::string& name, const std::string& password = "a fine password");

  std::int64_t now = 1'700'000'000;
  std::string database;
  std::unique_ptr<Storage> storage;
  PortalApi api;
};

nlohmann::json JsonOf(const ApiResponse& response);

}  // namespace portal::testing
