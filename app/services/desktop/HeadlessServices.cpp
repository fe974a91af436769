/*
 * Wires the headless build: `host_` comes last because it is put together from the members before
 * it.
 */
#include "app/services/desktop/HeadlessServices.h"

#include "app/Options.h"

namespace murk {

HeadlessServices::HeadlessServices(const Options& options, const Needs& needs, const LogSink& log)
    : app_(log, options.platform),
      store_(options, log),
      offlineWeb_(needs.results),
      onlineWeb_(needs.results, WebLimits{}),
      web_(offlineWeb_, onlineWeb_, false),
      portals_(store_.prefs(), needs.notifications, needs.results, needs.scenes, log),
      host_{app_, store_.prefs(), portals_.portal(), web_, vr_} {
  // The true marks this build as headless; the windowed one passes false.
  portals_.Choose(options.portal, true, DesktopPortalPlaces(options, needs));
}

}  // namespace murk
