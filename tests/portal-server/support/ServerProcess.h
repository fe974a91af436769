#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace portal::testing {

// The murkhalls-portal executable run as a child process on a free loopback port, its log in a file.
class ServerProcess {
 public:
  // Starts it and waits (at most 20 s) for its listening line; Port() is 0 when it did not listen.
  ServerProcess(const std::vector<std::string>& arguments, const std::string& logFile);
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;
  ~ServerProcess();

  int Port() const { return port_; }
  void Signal(int signal) const;
  // The exit status as waitpid gives it.
  int Wait();

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  int exitStatus_ = 0;
};

std::string ReadFile(const std::string& path);

}  // namespace portal::testing
