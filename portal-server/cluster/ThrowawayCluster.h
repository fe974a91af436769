#pragma once

#include <string>
#include <vector>

namespace portal {

// A PostgreSQL cluster of Debian's postgresql package in a temporary folder, listening on loopback
// only, for the tests and the load tool. PostgreSQL refuses to run as root, so as root the cluster
// runs as the `postgres` user (made by the package; a system user of our own is made if it is missing).
class ThrowawayCluster {
 public:
  // Makes and starts the cluster; throws std::runtime_error saying which step failed.
  ThrowawayCluster();
  ThrowawayCluster(const ThrowawayCluster&) = delete;
  ThrowawayCluster& operator=(const ThrowawayCluster&) = delete;
  // Stops the cluster and removes its folder.
  ~ThrowawayCluster();

  // The database URI the portal takes (`postgresql://portal@127.0.0.1:PORT/postgres`).
  std::string Uri() const;
  // Stops the server (fast: open connections are cut) and starts it again on the same port.
  void Stop();
  void Start();
  // Stops the server's processes where they are (SIGSTOP), alive and answering nothing, and lets them go on.
  void Freeze();
  void Thaw();

 private:
  void Run(const std::string& command, const std::string& step) const;
  // The postmaster and its children.
  std::vector<int> ServerProcesses() const;
  void SignalServer(int signal) const;

  std::string folder_;
  std::string user_;
  int port_ = 0;
  bool running_ = false;
};

}  // namespace portal
