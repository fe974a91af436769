/*
 * Wires the windowed build, where one web client serves both the Host and onlineWeb().
 */
#include "app/services/desktop/WindowServices.h"

#include "app/Options.h"

namespace murk {

WindowServices::WindowServices(const Options& options, const Needs& needs, const LogSink& log)
    : app_(log, options.platform),
      store_(options, log),
      web_(needs.results, WebLimits{}),
      headset_(ReadHeadsetProfile(needs.assetRoot / "settings" / "headset.txt", log)),
      portals_(store_.prefs(), needs.notifications, needs.results, needs.scenes, log),
      host_{app_, store_.prefs(), portals_.portal(), web_, headset_} {
  // The settings file and data folder come from DesktopPortalPlaces, as in the headless build.
  portals_.Choose(options.portal, false, DesktopPortalPlaces(options, needs));
}

}  // namespace murk
