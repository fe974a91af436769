#pragma once

#include <string>
#include <vector>

#include "platform/Host.h"
#include "platform/MainThreadQueue.h"
#include "platform/Notifications.h"
#include "platform/desktop/DesktopApplication.h"
#include "platform/memory/MemoryPrefs.h"
#include "platform/portal/LocalPortal.h"
#include "platform/vr/HeadlessVrDisplay.h"
#include "platform/web/OfflineWebClient.h"

namespace murk::testing {

// A Host in memory: a scriptable portal, a recorded log and recorded notifications ("text" or
// "[icon] text"). Deliver() hands over what the portal answered, as the next frame would.
struct TestHost {
  std::vector<std::string> log;
  std::vector<std::string> notices;
  MainThreadQueue results;
  Notifications notifications;
  DesktopApplication app{[this](std::string_view line) { log.emplace_back(line); }, PlatformKind::Desktop,
                         [](const std::string&) { return true; }};
  MemoryPrefs prefs;
  LocalPortal portal{notifications, results, [this](std::string_view line) { log.emplace_back(line); }};
  OfflineWebClient web{results};
  HeadlessVrDisplay vr;
  Host host{app, prefs, portal, web, vr};

  TestHost() {
    notifications.SetListener([this](const Notification& notice) {
      notices.push_back(notice.icon.empty() ? notice.text : "[" + notice.icon + "] " + notice.text);
    });
  }
  void Deliver() {
    while (!results.empty()) results.Deliver();
  }
};

}  // namespace murk::testing
