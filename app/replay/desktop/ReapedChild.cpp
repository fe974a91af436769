/*
 * Spawns a program with this process's environment and leaves the waiting to a detached thread.
 */
#include "app/replay/desktop/ReapedChild.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace murk {

std::optional<pid_t> StartReapedChild(const std::filesystem::path& program, std::vector<std::string> words,
                                      std::string& problem) {
  std::vector<char*> arguments;
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  pid_t child = 0;
  // posix_spawn returns its error number instead of setting errno, hence strerror on the result.
  if (const int failed = posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ)) {
    problem = std::strerror(failed);
    return std::nullopt;
  }
  std::thread([child] {
    // A signal can interrupt the wait, so EINTR tries again.
    while (waitpid(child, nullptr, 0) == -1 && errno == EINTR) {
    }
  }).detach();
  return child;
}

}  // namespace murk
