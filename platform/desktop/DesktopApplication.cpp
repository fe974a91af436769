#include "platform/desktop/DesktopApplication.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace murk {
namespace {

bool SpawnOpener(const std::string& address) {
  // Argument vector, no shell: the address can never become a command. The opener is started by a
  // short-lived go-between so that it is nobody's zombie and the frame never waits for the browser.
  char opener[] = "xdg-open";
  std::string argument = address;
  char* argv[] = {opener, argument.data(), nullptr};
  const pid_t between = fork();
  if (between < 0) return false;
  if (between == 0) {
    pid_t ignored = 0;
    _exit(posix_spawnp(&ignored, opener, nullptr, nullptr, argv, environ) == 0 ? 0 : 1);
  }
  int status = 0;
  waitpid(between, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

DesktopApplication::DesktopApplication(LogSink log, PlatformKind reported, Opener opener)
    : ApplicationBase(std::move(log), kQualityLevels - 1),
      reported_(reported),
      opener_(opener ? std::move(opener) : Opener(SpawnOpener)) {}

std::string DesktopApplication::platformName() const {
  switch (reported_) {
    case PlatformKind::Android: return "Android";
    case PlatformKind::Web: return "Web";
    case PlatformKind::Desktop: break;
  }
  return "Linux";
}

void DesktopApplication::Open(const std::string& address) {
  if (!opener_(address)) Log("app: could not start the browser for " + address);
}

}  // namespace murk
