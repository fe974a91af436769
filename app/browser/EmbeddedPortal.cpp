#include "app/EmbeddedPortal.h"

// A page cannot listen for connections, so the web build runs no portal of its own and never makes
// one. With no portal address set, the page plays offline.
namespace murk {

std::unique_ptr<EmbeddedPortal> EmbeddedPortal::Start(const std::filesystem::path&, std::string& error) {
  error = "the web build runs no portal of its own; give one with --portal or settings/portal.txt";
  return nullptr;
}

// No thread is started for a portal that is never made.
std::future<EmbeddedPortal::Started> EmbeddedPortal::StartAside(const std::filesystem::path& dataDir) {
  std::promise<Started> started;
  Started none;
  none.portal = Start(dataDir, none.error);
  started.set_value(std::move(none));
  return started.get_future();
}

}  // namespace murk
