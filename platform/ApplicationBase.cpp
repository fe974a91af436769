/*
 * Refuses an unfit address with a log line before the build's own Open sees it, and clamps the
 * quality level to 0 to 2, so 7 is kept as 2.
 */
#include "platform/ApplicationBase.h"

#include <algorithm>

#include "platform/OpenableAddress.h"

namespace murk {

void ApplicationBase::OpenAddress(std::string_view address) {
  const std::string text(address);
  if (!IsOpenableAddress(address)) {
    log_("app: refused to open \"" + text + "\": only http and https addresses are opened");
    return;
  }
  Open(text);
}

void ApplicationBase::SetQualityLevel(int level) { qualityLevel_ = std::clamp(level, 0, kQualityLevels - 1); }

}  // namespace murk
