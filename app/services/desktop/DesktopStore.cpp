/*
 * Settles where the desktop keeps its data: both functions fall back to DefaultDataDir() when no
 * folder is given.
 */
#include "app/services/desktop/DesktopStore.h"

#include "app/Options.h"
#include "platform/sqlite/DataDir.h"

namespace murk {

// A null `disk_` is what makes prefs() answer with `memory_`.
DesktopStore::DesktopStore(const Options& options, const BuildServices::LogSink& log)
    : disk_(options.storeInMemory
                ? nullptr
                : std::make_unique<SqlitePrefs>(options.dataDir.value_or(DefaultDataDir()) / "prefs.db", log)) {}

PortalClients::Places DesktopPortalPlaces(const Options& options, const BuildServices::Needs& needs) {
  return {.settingsFile = needs.assetRoot / "settings" / "portal.txt", .dataDir = options.dataDir.value_or(DefaultDataDir())};
}

}  // namespace murk
