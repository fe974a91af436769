#pragma once

#include <cstdint>
#include <optional>

#include "platform/Prefs.h"

namespace murk {

// For a consumer of the player's settings that looks once a frame: true the first time and whenever
// the store has changed since (the page, the console, erase-all), so it reads its settings only then.
class SettingsWatch {
 public:
  bool Changed(const Prefs& prefs) {
    const std::uint64_t revision = prefs.revision();
    if (seen_ == revision) return false;
    seen_ = revision;
    return true;
  }

 private:
  std::optional<std::uint64_t> seen_;
};

}  // namespace murk
