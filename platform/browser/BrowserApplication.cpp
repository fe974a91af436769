#include "platform/browser/BrowserApplication.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/OpenableAddress.h"

namespace {

// A new tab with no way back to this page (noopener): the page opened stays a stranger to the game.
EM_JS(int, murk_open_tab, (const char* address), {
  const opened = window.open(UTF8ToString(address), "_blank", "noopener,noreferrer");
  return opened === null ? 0 : 1;
});

}  // namespace

namespace murk {

void BrowserApplication::OpenAddress(std::string_view address) {
  const std::string text(address);
  if (!IsOpenableAddress(address)) {
    log_("app: refused to open \"" + text + "\": only http and https addresses are opened");
    return;
  }
  // With noopener the browser gives no window back even when it opened one: only a blocked popup says so.
  murk_open_tab(text.c_str());
}

void BrowserApplication::SetQualityLevel(int level) { qualityLevel_ = std::clamp(level, 0, kQualityLevels - 1); }

}  // namespace murk
