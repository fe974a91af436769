/*
 * Runs Start on another thread with its own copy of the path, giving portal and error through a
 * future.
 */
#include "app/EmbeddedPortal.h"

namespace murk {

std::future<EmbeddedPortal::Started> EmbeddedPortal::StartAside(const std::filesystem::path& dataDir) {
  return std::async(std::launch::async, [dataDir] {
    Started started;
    started.portal = Start(dataDir, started.error);
    return started;
  });
}

}  // namespace murk
