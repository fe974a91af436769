#include "platform/browser/BrowserApplication.h"

#include <emscripten.h>

namespace {

// A new tab with no way back to this page (noopener): the page opened stays a stranger to the game.
EM_JS(int, murk_open_tab, (const char* address), {
  const opened = window.open(UTF8ToString(address), "_blank", "noopener,noreferrer");
  return opened === null ? 0 : 1;
});

// The page downloads a file of its memory (murkhalls-page.js); 0 when it could not.
EM_JS(int, murk_hand_over, (const char* file), {
  try {
    Module.murkDownload(UTF8ToString(file));
    return 1;
  } catch (e) {
    return 0;
  }
});

}  // namespace

namespace murk {

void BrowserApplication::HandOver(const std::string& file) {
  if (murk_hand_over(file.c_str())) Log("page: " + file + " downloaded");
  else Log("page: " + file + " could not be downloaded; it stays in the page's memory");
}


void BrowserApplication::Open(const std::string& address) {
  // With noopener the browser gives no window back even when it opened one: only a blocked popup says so.
  murk_open_tab(address.c_str());
}

}  // namespace murk
