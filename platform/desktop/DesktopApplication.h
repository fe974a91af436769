#pragma once

#include <functional>
#include <string>

#include "platform/ApplicationBase.h"

namespace murk {

// Application services on a desktop. The reported platform can be set, so that tests and the
// headless mode can take every platform's branch on this machine.
class DesktopApplication : public ApplicationBase {
 public:
  // Opens an address; the default starts the desktop's opener without a shell.
  using Opener = std::function<bool(const std::string&)>;

  explicit DesktopApplication(LogSink log, PlatformKind reported = PlatformKind::Desktop, Opener opener = {});

  PlatformKind platform() const override { return reported_; }
  std::string platformName() const override;

 private:
  void Open(const std::string& address) override;

  PlatformKind reported_;
  Opener opener_;
};

}  // namespace murk
