/*
 * Brings up a whole portal installation: the primary database cluster and its standby, then the
 * servers, then the verifiers, and last the balancer. The order matters, because the processes are
 * given a URI made from both clusters' ports, and the balancer is given the ports read back from
 * the started servers. A server or verifier that does not come up ends the construction with an
 * exception carrying its log.
 */
#include "portal-server/cluster/Deployment.h"

#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace portal {

Deployment::Deployment(const DeploymentPlan& plan)
    : primary_(std::make_unique<ThrowawayCluster>(
          ThrowawayCluster::Options{.primary = true, .synchronousStandby = plan.synchronousStandby})),
      standby_(ThrowawayCluster::StandbyOf(*primary_)) {
  char folder[] = "/tmp/murk-deployment-XXXXXX";
  if (!mkdtemp(folder)) throw std::runtime_error("deployment: cannot make a temporary folder");
  folder_ = folder;
  std::vector<int> ports;
  for (int at = 0; at < plan.servers; ++at) {
    // The balancer on loopback is the one peer whose X-Forwarded-For is believed.
    std::vector<std::string> arguments = {"--database", DatabaseUri(), "--trusted-proxy", "127.0.0.1"};
    arguments.insert(arguments.end(), plan.serverArguments.begin(), plan.serverArguments.end());
    const std::size_t number = servers_.size();
    servers_.push_back(std::make_unique<PortalProcess>(plan.portalExecutable, arguments, ServerLog(number)));
    // Port 0 means the listening line was not seen, so this port could not be handed to the
    // balancer.
    if (servers_.back()->Port() == 0)
      throw std::runtime_error("deployment: portal " + std::to_string(number + 1) + " did not start: " + ReadFile(ServerLog(number)));
    ports.push_back(servers_.back()->Port());
  }
  for (int at = 0; at < plan.verifiers; ++at) {
    std::vector<std::string> arguments = {"--database", DatabaseUri()};
    arguments.insert(arguments.end(), plan.verifierArguments.begin(), plan.verifierArguments.end());
    const std::size_t number = verifiers_.size();
    verifiers_.push_back(std::make_unique<PortalProcess>(PortalProcess::Verifier{}, plan.portalExecutable, arguments,
                                                         VerifierLog(number)));
    // A verifier reports no port, so Ready() is what tells here.
    if (!verifiers_.back()->Ready())
      throw std::runtime_error("deployment: verifier " + std::to_string(number + 1) + " did not start: " +
                               ReadFile(VerifierLog(number)));
  }
  balancer_ = std::make_unique<Balancer>(plan.balancerConfig, ports);
}

Deployment::~Deployment() {
  // What depends on the others goes first. The clusters are members, destroyed after this body,
  // the standby before the primary, so the processes are gone before their database is.
  balancer_.reset();
  servers_.clear();
  verifiers_.clear();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::string Deployment::DatabaseUri() const { return WritableUri(*primary_, *standby_); }

std::string Deployment::VerifierLog(std::size_t at) const {
  return folder_ + "/verifier-" + std::to_string(at + 1) + ".log";
}

std::string Deployment::ServerLog(std::size_t at) const { return folder_ + "/portal-" + std::to_string(at + 1) + ".log"; }

}  // namespace portal
