/*
 * Makes the headless or the windowed services from `options.headless` alone; the caller owns the
 * result and sees it only through the BuildServices interface.
 */
#include "app/services/BuildServices.h"

#include "app/Options.h"
#include "app/services/desktop/HeadlessServices.h"
#include "app/services/desktop/WindowServices.h"

namespace murk {

std::unique_ptr<BuildServices> MakeBuildServices(const Options& options, const BuildServices::Needs& needs,
                                                 BuildServices::LogSink log) {
  if (options.headless) return std::make_unique<HeadlessServices>(options, needs, log);
  return std::make_unique<WindowServices>(options, needs, log);
}

}  // namespace murk
