#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace portal {

// Debian's HAProxy run with the deployment's configuration (deploy/haproxy.cfg) on free loopback ports,
// in front of the given servers, with a certificate of its own made for 127.0.0.1. Killed with the
// process that started it.
class Balancer {
 public:
  // Starts it and waits (at most 20 s) until a request through it reaches a healthy server; throws
  // std::runtime_error saying why when it does not.
  Balancer(const std::string& configFile, const std::vector<int>& serverPorts);
  Balancer(const Balancer&) = delete;
  Balancer& operator=(const Balancer&) = delete;
  ~Balancer();

  int HttpPort() const { return httpPort_; }
  pid_t Pid() const { return pid_; }
  int HttpsPort() const { return httpsPort_; }
  // The certificate its HTTPS side shows, for a client to trust.
  std::string CertificateFile() const { return folder_ + "/portal.pem"; }
  // A command to its runtime interface (`set server portal_servers/portal2 state maint`); its answer.
  std::string Command(const std::string& command) const;
  // Whether HAProxy is installed here; the tests that need it skip with one line when not.
  static bool Installed();

 private:
  void Clear();

  std::string folder_;
  int httpPort_ = 0;
  int httpsPort_ = 0;
  pid_t pid_ = -1;
};

}  // namespace portal
