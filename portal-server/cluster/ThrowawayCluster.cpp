#include "portal-server/cluster/ThrowawayCluster.h"

#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace portal {

namespace {

const std::string kBin = "/usr/lib/postgresql/15/bin/";

int FreeLoopbackPort() {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  const bool found = bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                     getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
  close(probe);
  if (!found) throw std::runtime_error("postgresql cluster: no free loopback port");
  return ntohs(address.sin_port);
}

// The user the cluster runs as; empty when not root (it runs as we are).
std::string ClusterUser() {
  if (geteuid() != 0) return "";
  if (getpwnam("postgres")) return "postgres";
  const std::string own = "murk-postgres";
  if (!getpwnam(own.c_str()) && std::system(("useradd --system --no-create-home --shell /usr/sbin/nologin " + own).c_str()) != 0)
    throw std::runtime_error("postgresql cluster: cannot make the system user " + own);
  return own;
}

}  // namespace

ThrowawayCluster::ThrowawayCluster() : user_(ClusterUser()), port_(FreeLoopbackPort()) {
  char folder[] = "/tmp/murk-postgres-XXXXXX";
  if (!mkdtemp(folder)) throw std::runtime_error("postgresql cluster: cannot make a temporary folder");
  folder_ = folder;
  if (!user_.empty()) Run("chown " + user_ + " " + folder_, "chown");
  Run(kBin + "initdb -D " + folder_ + "/data -U portal -A trust -E UTF8 --locale=C --no-sync", "initdb");
  Start();
}

ThrowawayCluster::~ThrowawayCluster() {
  try {
    if (running_) Thaw();  // a test that ended while it was frozen would leave the stop waiting
  } catch (const std::runtime_error&) {
  }
  if (running_) std::system((kBin + "pg_ctl -D " + folder_ + "/data -m immediate -w stop >/dev/null 2>&1").c_str());
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void ThrowawayCluster::Run(const std::string& command, const std::string& step) const {
  const std::string as = user_.empty() || step == "chown" ? "" : "runuser -u " + user_ + " -- ";
  const std::string line = as + command + " >>" + folder_ + "/setup.log 2>&1";
  if (std::system(line.c_str()) != 0)
    throw std::runtime_error("postgresql cluster: " + step + " failed (see " + folder_ + "/setup.log)");
}

std::string ThrowawayCluster::Uri() const { return "postgresql://portal@127.0.0.1:" + std::to_string(port_) + "/postgres"; }

void ThrowawayCluster::Start() {
  const std::string options = "-p " + std::to_string(port_) + " -k " + folder_ +
                              " -c listen_addresses=127.0.0.1 -c max_connections=300";
  Run(kBin + "pg_ctl -D " + folder_ + "/data -l " + folder_ + "/server.log -w -t 60 -o '" + options + "' start", "start");
  running_ = true;
}

std::vector<int> ThrowawayCluster::ServerProcesses() const {
  std::ifstream pidFile(folder_ + "/data/postmaster.pid");
  int postmaster = 0;
  if (!(pidFile >> postmaster)) throw std::runtime_error("postgresql cluster: no postmaster.pid");
  std::vector<int> processes = {postmaster};
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // pid (name) state ppid ...: the name may hold spaces, so read after its closing parenthesis.
    std::istringstream rest(line.substr(line.rfind(')') + 1));
    char state = 0;
    int parent = 0;
    if (rest >> state >> parent && parent == postmaster) processes.push_back(std::stoi(entry.path().filename().string()));
  }
  return processes;
}

void ThrowawayCluster::SignalServer(int signal) const {
  for (const int process : ServerProcesses()) kill(process, signal);
}

void ThrowawayCluster::Freeze() { SignalServer(SIGSTOP); }

void ThrowawayCluster::Thaw() { SignalServer(SIGCONT); }

void ThrowawayCluster::Stop() {
  Run(kBin + "pg_ctl -D " + folder_ + "/data -m fast -w stop", "stop");
  running_ = false;
}

}  // namespace portal
