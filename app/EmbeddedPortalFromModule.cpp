// The executable's way to the portal server's code: it sits in the network module.
#include "app/EmbeddedPortal.h"
#include "engine/core/SharedModule.h"

namespace murk {

std::unique_ptr<EmbeddedPortal> EmbeddedPortal::Start(const std::filesystem::path& dataDir, std::string& error) {
  const auto start = engine::FindModuleEntry<decltype(&Start)>("net", "murk_StartEmbeddedPortal", error);
  return start ? start(dataDir, error) : nullptr;
}

}  // namespace murk
