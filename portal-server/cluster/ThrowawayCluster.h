#pragma once

#include <memory>
#include <string>
#include <vector>

namespace portal {

// A PostgreSQL cluster of Debian's postgresql package in a temporary folder, listening on loopback
// only, for the tests and the load tool. PostgreSQL refuses to run as root, so as root the cluster
// runs as the `postgres` user (made by the package; a system user of our own is made if it is missing).
class ThrowawayCluster {
 public:
  struct Options {
    // Streams its changes to standbys (`StandbyOf`); `synchronousStandby` makes every commit wait
    // until a standby has the change on its disk, so a commit acknowledged survives the primary's loss.
    bool primary = false;
    bool synchronousStandby = false;
  };

  // Makes and starts the cluster; throws std::runtime_error saying which step failed.
  ThrowawayCluster() : ThrowawayCluster(Options{}) {}
  explicit ThrowawayCluster(Options options);
  // A streaming standby of `primary`, copied from it with pg_basebackup and started.
  static std::unique_ptr<ThrowawayCluster> StandbyOf(const ThrowawayCluster& primary);
  ThrowawayCluster(const ThrowawayCluster&) = delete;
  ThrowawayCluster& operator=(const ThrowawayCluster&) = delete;
  // Stops the cluster and removes its folder.
  ~ThrowawayCluster();

  // The database URI the portal takes (`postgresql://portal@127.0.0.1:PORT/postgres`).
  std::string Uri() const;
  int Port() const { return port_; }
  // The server's main process (its other processes are its children); 0 when it is not running.
  int ServerPid() const;
  // Stops the server (fast: open connections are cut) and starts it again on the same port.
  void Stop();
  void Start();
  // Stops the server's processes where they are (SIGSTOP), alive and answering nothing, and lets them go on.
  void Freeze();
  void Thaw();
  // The machine lost: every process of the cluster killed at once, nothing flushed or said goodbye.
  void Kill();
  // A standby becomes a writable primary (waits until it is).
  void Promote();

 private:
  struct Standby {};
  ThrowawayCluster(Standby, const ThrowawayCluster& primary);
  void MakeFolder();
  void Run(const std::string& command, const std::string& step) const;
  // The postmaster and its children.
  std::vector<int> ServerProcesses() const;
  void SignalServer(int signal) const;

  std::string folder_;
  std::string user_;
  int port_ = 0;
  bool running_ = false;
  std::string extraSettings_;
};

// The URI that reaches whichever of the clusters is writable now (libpq's multi-host form): after a
// standby's promotion, connections made afresh go to it without a change of configuration.
std::string WritableUri(const ThrowawayCluster& first, const ThrowawayCluster& second);

}  // namespace portal
