/*
 * Creates the browser's services and hands them to the caller as the owner of a plain
 * BuildServices.
 */
#include "app/services/browser/BrowserServices.h"

namespace murk {

std::unique_ptr<BuildServices> MakeBuildServices(const Options& options, const BuildServices::Needs& needs,
                                                 BuildServices::LogSink log) {
  return std::make_unique<BrowserServices>(options, needs, std::move(log));
}

}  // namespace murk
