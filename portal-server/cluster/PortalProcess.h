#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace portal {

// A murkhalls-portal executable run as a child process on a free loopback port, its log in a file;
// killed with the process that started it, so a test or load run stopped half-way leaves none behind.
class PortalProcess {
 public:
  // Starts it and waits (at most 20 s) for its listening line; Port() is 0 when it did not listen.
  PortalProcess(const std::string& executable, const std::vector<std::string>& arguments, const std::string& logFile);
  // A process that only verifies (--verify-only): waits for its line saying so; Ready() tells.
  struct Verifier {};
  PortalProcess(Verifier, const std::string& executable, const std::vector<std::string>& arguments,
                const std::string& logFile);
  PortalProcess(const PortalProcess&) = delete;
  PortalProcess& operator=(const PortalProcess&) = delete;
  ~PortalProcess();

  int Port() const { return port_; }
  bool Ready() const { return ready_; }
  pid_t Pid() const { return pid_; }
  void Signal(int signal) const;
  // The exit status as waitpid gives it.
  int Wait();

 private:
  void Start(const std::vector<std::string>& all, const std::string& logFile, const std::string& readyLine);

  pid_t pid_ = -1;
  int port_ = 0;
  bool ready_ = false;
  int exitStatus_ = 0;
};

std::string ReadFile(const std::string& path);

}  // namespace portal
