// The executable's way to the portal server's code: it sits in the network module.
#include "app/desktop/net/NetModule.h"

namespace murk {

std::unique_ptr<EmbeddedPortal> EmbeddedPortal::Start(const std::filesystem::path& dataDir, std::string& error) {
  const auto* net = engine::FindModuleTable<NetModule>("net", error);
  return net ? net->startEmbeddedPortal(dataDir, error) : nullptr;
}

}  // namespace murk
