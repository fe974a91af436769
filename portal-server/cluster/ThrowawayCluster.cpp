/*
 * Runs a private PostgreSQL server out of a temporary folder by calling PostgreSQL's own
 * command-line tools through the shell. A cluster begins either empty, from initdb, or as a copy
 * of a running primary, and both ways end in Start, which can be called again after Stop because
 * the folder, port and settings are kept. Run is the common path for the setup and control
 * commands: it picks the user, gathers the output in setup.log and turns a failure into an
 * exception. Freeze and Thaw instead signal the processes directly, found through /proc.
 */
#include "portal-server/cluster/ThrowawayCluster.h"

#include <pwd.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "portal-server/cluster/LoopbackPort.h"

namespace portal {

namespace {

const std::string kBin = "/usr/lib/postgresql/15/bin/";

// The user the cluster runs as; empty when not root (it runs as we are).
std::string ClusterUser() {
  if (geteuid() != 0) return "";
  if (getpwnam("postgres")) return "postgres";
  const std::string own = "murk-postgres";
  // The user is made only when missing, so later runs find and reuse it.
  if (!getpwnam(own.c_str()) && std::system(("useradd --system --no-create-home --shell /usr/sbin/nologin " + own).c_str()) != 0)
    throw std::runtime_error("postgresql cluster: cannot make the system user " + own);
  return own;
}

}  // namespace

ThrowawayCluster::ThrowawayCluster(Options options) : user_(ClusterUser()), port_(FreeLoopbackPort()) {
  // Must come first: Run writes its log into this folder.
  MakeFolder();
  // `trust` asks for no password, and `portal` becomes the superuser that the URIs name. Skipping
  // the sync to disk is fine for data that is thrown away.
  Run(kBin + "initdb -D " + folder_ + "/data -U portal -A trust -E UTF8 --locale=C --no-sync", "initdb");
  // Set at start, not in the folder's files, so a standby copied from it does not inherit them: a promoted
  // standby waiting for a standby of its own would never acknowledge a commit.
  if (options.primary) extraSettings_ = " -c wal_level=replica -c max_wal_senders=8";
  // The `*` accepts a standby of any name.
  if (options.synchronousStandby) extraSettings_ += " -c synchronous_standby_names=* -c synchronous_commit=on";
  Start();
}

std::unique_ptr<ThrowawayCluster> ThrowawayCluster::StandbyOf(const ThrowawayCluster& primary) {
  return std::unique_ptr<ThrowawayCluster>(new ThrowawayCluster(Standby{}, primary));
}

ThrowawayCluster::ThrowawayCluster(Standby, const ThrowawayCluster& primary)
    : user_(ClusterUser()), port_(FreeLoopbackPort()) {
  // The primary has to be running by now, since pg_basebackup connects to its port. extraSettings_
  // stays empty, so this server waits for no standby.
  MakeFolder();
  // -R leaves the standby's marker and its connection to the primary in the copy.
  Run(kBin + "pg_basebackup -h 127.0.0.1 -p " + std::to_string(primary.port_) + " -U portal -D " + folder_ +
          "/data -R -X stream --no-sync",
      "pg_basebackup");
  Start();
}

void ThrowawayCluster::MakeFolder() {
  char folder[] = "/tmp/murk-postgres-XXXXXX";
  if (!mkdtemp(folder)) throw std::runtime_error("postgresql cluster: cannot make a temporary folder");
  folder_ = folder;
  // mkdtemp gives the folder to the calling user alone, so as root it must be handed over before
  // initdb or pg_basebackup can write to it as the cluster's user.
  if (!user_.empty()) Run("chown " + user_ + " " + folder_, "chown");
}

ThrowawayCluster::~ThrowawayCluster() {
  // Thaw throws when postmaster.pid cannot be read, and an exception leaving a destructor would
  // end the program.
  try {
    if (running_) Thaw();  // a test that ended while it was frozen would leave the stop waiting
  } catch (const std::runtime_error&) {
  }
  if (running_) std::system((kBin + "pg_ctl -D " + folder_ + "/data -m immediate -w stop >/dev/null 2>&1").c_str());
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void ThrowawayCluster::Run(const std::string& command, const std::string& step) const {
  // Changing the owner needs root, so that step alone keeps the caller's rights. The redirection
  // below is done by the calling shell, not by the cluster's user.
  const std::string as = user_.empty() || step == "chown" ? "" : "runuser -u " + user_ + " -- ";
  const std::string line = as + command + " >>" + folder_ + "/setup.log 2>&1";
  if (std::system(line.c_str()) != 0)
    throw std::runtime_error("postgresql cluster: " + step + " failed (see " + folder_ + "/setup.log)");
}

std::string ThrowawayCluster::Uri() const { return "postgresql://portal@127.0.0.1:" + std::to_string(port_) + "/postgres"; }

void ThrowawayCluster::Start() {
  // The socket goes into the cluster's own folder, so clusters side by side do not meet in a
  // shared socket directory.
  const std::string options = "-p " + std::to_string(port_) + " -k " + folder_ +
                              " -c listen_addresses=127.0.0.1 -c max_connections=300" + extraSettings_;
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
    // Skips entries that are no process and processes that ended during the walk.
    if (!std::getline(stat, line)) continue;
    // pid (name) state ppid ...: the name may hold spaces, so read after its closing parenthesis.
    std::istringstream rest(line.substr(line.rfind(')') + 1));
    char state = 0;
    int parent = 0;
    // From `4242 (postgres) S 4200 ...` this reads state S and parent 4200, so 4242 is taken when
    // the postmaster is 4200.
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

void ThrowawayCluster::Kill() {
  // The shell expands both substitutions before kill starts, so the children are listed while
  // their parent still lives.
  const std::string postmaster = "$(head -n 1 " + folder_ + "/data/postmaster.pid)";
  Run("kill -KILL " + postmaster + " $(pgrep -P " + postmaster + ")", "kill");
  running_ = false;
}

int ThrowawayCluster::ServerPid() const {
  std::ifstream file(folder_ + "/data/postmaster.pid");
  int pid = 0;
  // A killed server leaves its postmaster.pid behind, so the file alone does not prove that it
  // runs.
  return running_ && file >> pid ? pid : 0;
}

void ThrowawayCluster::Promote() { Run(kBin + "pg_ctl -D " + folder_ + "/data -w -t 60 promote", "promote"); }

std::string WritableUri(const ThrowawayCluster& first, const ThrowawayCluster& second) {
  // libpq tries the hosts in the order given and passes over one whose session is read-only, so
  // the order does not decide which cluster is used.
  return "postgresql://portal@127.0.0.1:" + std::to_string(first.Port()) + ",127.0.0.1:" +
         std::to_string(second.Port()) + "/postgres?target_session_attrs=read-write";
}

}  // namespace portal
