/*
 * Builds the parts that a desktop Host is put together from, with `options.headless` deciding both
 * the first choice of downloads and the headset.
 */
#include "app/services/desktop/LocalMachine.h"

#include "app/Options.h"
#include "platform/sqlite/DataDir.h"

namespace murk {

// `prefs` is bound once, to the disk store or to `memory`, so both must be declared before it.
LocalMachine::LocalMachine(const Options& options, const BuildServices::Needs& needs, const BuildServices::LogSink& log)
    : app(log, options.platform),
      disk(options.storeInMemory ? nullptr
                                 : std::make_unique<SqlitePrefs>(options.dataDir.value_or(DefaultDataDir()) / "prefs.db", log)),
      prefs(disk ? static_cast<Prefs&>(*disk) : memory),
      offlineWeb(needs.results),
      onlineWeb(needs.results, WebLimits{}),
      web(offlineWeb, onlineWeb, !options.headless) {
  // Left null when headless, which makes vr() return `headlessVr`.
  if (!options.headless)
    headset = std::make_unique<HeadsetDisplay>(ReadHeadsetProfile(needs.assetRoot / "settings" / "headset.txt", log));
}

PortalClients::Places LocalMachine::PortalPlaces(const Options& options, const BuildServices::Needs& needs) {
  return {.settingsFile = needs.assetRoot / "settings" / "portal.txt", .dataDir = options.dataDir.value_or(DefaultDataDir())};
}

}  // namespace murk
