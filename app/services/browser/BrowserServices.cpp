#include "app/services/browser/BrowserServices.h"

namespace murk {

std::unique_ptr<BuildServices> MakeBuildServices(const Options&, MainThreadQueue& results, Notifications& notifications,
                                                 BuildServices::LogSink log) {
  return std::make_unique<BrowserServices>(results, notifications, log);
}

}  // namespace murk
