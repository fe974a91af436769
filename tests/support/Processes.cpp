/*
 * Reads a shell command's output through a pipe to its end, then waits for the shell and decodes
 * its wait status.
 */
#include "support/Processes.h"

#include <cstdio>
#include <sys/wait.h>

namespace murk::testing {

std::string CaptureOutput(const std::string& command, int& exitCode) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  const int status = pclose(pipe);
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return output;
}

}  // namespace murk::testing
