#pragma once

#include <string>

#include "platform/ApplicationBase.h"

namespace murk {

// Application services in the browser: the platform is the web, addresses open in a new tab, and
// the page's animation frames set the pace (the target frame rate is kept for the menu only).
class BrowserApplication final : public ApplicationBase {
 public:
  explicit BrowserApplication(LogSink log) : ApplicationBase(std::move(log), 1) {}

  PlatformKind platform() const override { return PlatformKind::Web; }
  std::string platformName() const override { return "Web"; }
  void HandOver(const std::string& file) override;

 private:
  void Open(const std::string& address) override;
};

}  // namespace murk
