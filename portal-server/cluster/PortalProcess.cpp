/*
 * Runs the portal executable as a child process and learns from its log file when it is ready.
 * Both constructors build a command line and a pattern for the expected log line, and Start forks,
 * then polls the log until the pattern matches, the child exits or the time is up.
 */
#include "portal-server/cluster/PortalProcess.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace portal {

// A file that cannot be opened reads as empty, which Start relies on while the log does not exist
// yet.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path);
  std::stringstream content;
  content << file.rdbuf();
  return content.str();
}

PortalProcess::PortalProcess(const std::string& executable, const std::vector<std::string>& arguments,
                             const std::string& logFile) {
  // Port 0 leaves the choice to the system; the pattern's one group picks the number out of the
  // log.
  std::vector<std::string> all = {executable, "--port", "0", "--log", logFile};
  all.insert(all.end(), arguments.begin(), arguments.end());
  Start(all, logFile, R"(listening on 127\.0\.0\.1:(\d+))");
}

PortalProcess::PortalProcess(Verifier, const std::string& executable, const std::vector<std::string>& arguments,
                             const std::string& logFile) {
  std::vector<std::string> all = {executable, "--verify-only", "--log", logFile};
  all.insert(all.end(), arguments.begin(), arguments.end());
  Start(all, logFile, "verifying the queued scores");
}

void PortalProcess::Start(const std::vector<std::string>& all, const std::string& logFile, const std::string& readyLine) {
  // execv wants writable char pointers, so they point into this copy, which must stay unchanged
  // until the call.
  std::vector<std::string> owned = all;
  std::vector<char*> argv;
  for (auto& argument : owned) argv.push_back(argument.data());
  argv.push_back(nullptr);
  // A log kept from an earlier process (the server appends to it) says nothing of this one.
  const std::size_t earlier = ReadFile(logFile).size();
  pid_ = fork();
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // a test killed mid-way leaves no server behind
    execv(argv[0], argv.data());
    _exit(127);
  }
  const std::regex ready(readyLine);
  // 2000 rounds of 10 ms make about 20 s.
  for (int waited = 0; waited < 2000 && !ready_; ++waited) {
    int status = 0;
    // The child is reaped here, so pid_ is cleared to keep the destructor from signalling a number
    // the system may reuse.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      exitStatus_ = status;
      pid_ = -1;
      return;
    }
    std::smatch match;
    const std::string whole = ReadFile(logFile);
    // With 500 earlier bytes and 620 now, only the last 120 are searched; a log that has become
    // shorter was started over and is searched whole.
    const std::string log = whole.size() >= earlier ? whole.substr(earlier) : whole;
    if (std::regex_search(log, match, ready)) {
      ready_ = true;
      if (match.size() > 1) port_ = std::stoi(match[1]);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
}

PortalProcess::~PortalProcess() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  Wait();
}

void PortalProcess::Signal(int signal) const { kill(pid_, signal); }

int PortalProcess::Wait() {
  int status = exitStatus_;
  // A child that Start already reaped has its status in exitStatus_.
  if (pid_ <= 0) return status;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return status;
}

}  // namespace portal
