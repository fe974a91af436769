#pragma once

#include <memory>
#include <string>

#include "app/PortalClients.h"
#include "app/services/BuildServices.h"
#include "platform/memory/MemoryPrefs.h"
#include "platform/sqlite/desktop/SqlitePrefs.h"

namespace murk {

struct Options;

// The store of the desktop's builds: the SQLite file in the data folder, or memory only when the
// options ask (a replay's run keeps nothing).
class DesktopStore {
 public:
  DesktopStore(const Options& options, const BuildServices::LogSink& log);

  Prefs& prefs() { return disk_ ? static_cast<Prefs&>(*disk_) : memory_; }
  // What the player must be told about the store at start-up; empty when all is well.
  std::string notice() const { return disk_ ? disk_->notice() : std::string(); }

 private:
  std::unique_ptr<SqlitePrefs> disk_;  // none for a store kept in memory only
  MemoryPrefs memory_;
};

// Where the desktop's builds find the portal's settings file and keep the game's own portal's database.
PortalClients::Places DesktopPortalPlaces(const Options& options, const BuildServices::Needs& needs);

}  // namespace murk
