#include "app/services/BuildServices.h"

#include "app/Options.h"
#include "app/services/desktop/DesktopServices.h"
#include "app/services/desktop/HeadlessServices.h"

namespace murk {

std::unique_ptr<BuildServices> MakeBuildServices(const Options& options, const BuildServices::Needs& needs,
                                                 BuildServices::LogSink log) {
  if (options.headless) return std::make_unique<HeadlessServices>(options, needs, log);
  return std::make_unique<DesktopServices>(options, needs, log);
}

}  // namespace murk
