#pragma once

#include <memory>
#include <string>
#include <vector>

#include "portal-server/cluster/Balancer.h"
#include "portal-server/cluster/PortalProcess.h"
#include "portal-server/cluster/ThrowawayCluster.h"

namespace portal {

struct DeploymentPlan {
  std::string portalExecutable;
  std::string balancerConfig;  // deploy/haproxy.cfg
  int servers = 3;             // 1 to 3, as the configuration names
  bool synchronousStandby = true;
  std::vector<std::string> serverArguments;  // beyond the database, port and log
  int verifiers = 0;                          // processes that only verify the queued scores
  std::vector<std::string> verifierArguments;
};

// The portal as docs/DEPLOY.md runs it for many players, all on loopback in temporary folders: a
// PostgreSQL primary and its streaming standby, portal processes on the writable one of the two, and
// HAProxy in front of them. Throws std::runtime_error saying which piece did not start.
class Deployment {
 public:
  explicit Deployment(const DeploymentPlan& plan);
  Deployment(const Deployment&) = delete;
  Deployment& operator=(const Deployment&) = delete;
  ~Deployment();

  Balancer& balancer() { return *balancer_; }
  PortalProcess& server(std::size_t at) { return *servers_.at(at); }
  std::size_t serverCount() const { return servers_.size(); }
  PortalProcess& verifier(std::size_t at) { return *verifiers_.at(at); }
  std::size_t verifierCount() const { return verifiers_.size(); }
  ThrowawayCluster& primary() { return *primary_; }
  ThrowawayCluster& standby() { return *standby_; }
  // What the servers were given: both clusters, the writable one chosen at each connection.
  std::string DatabaseUri() const;
  std::string ServerLog(std::size_t at) const;
  std::string VerifierLog(std::size_t at) const;

 private:
  std::string folder_;
  std::unique_ptr<ThrowawayCluster> primary_;
  std::unique_ptr<ThrowawayCluster> standby_;
  std::vector<std::unique_ptr<PortalProcess>> servers_;
  std::vector<std::unique_ptr<PortalProcess>> verifiers_;
  std::unique_ptr<Balancer> balancer_;
};

}  // namespace portal
