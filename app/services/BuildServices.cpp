/*
 * Chooses between two sets of services by `options.headless` alone, and hands the new object to
 * the caller, who owns it through the BuildServices base.
 */
#include "app/services/BuildServices.h"

#include "app/Options.h"
#include "app/services/DesktopServices.h"
#include "app/services/HeadlessServices.h"

namespace murk {

std::unique_ptr<BuildServices> MakeBuildServices(const Options& options, MainThreadQueue& results,
                                                 Notifications& notifications, BuildServices::LogSink log) {
  if (options.headless) return std::make_unique<HeadlessServices>(options, results, notifications, log);
  return std::make_unique<DesktopServices>(options, results, notifications, log);
}

}  // namespace murk
