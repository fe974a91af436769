// The executable's way to the news server: cpp-httplib sits in the network module.
#include "app/console/NewsFileServer.h"
#include "engine/core/SharedModule.h"

namespace murk {

std::unique_ptr<NewsFileServer> NewsFileServer::Start(const std::filesystem::path& folder, std::string& problem) {
  const auto start = engine::FindModuleEntry<decltype(&Start)>("net", "murk_StartNewsFileServer", problem);
  return start ? start(folder, problem) : nullptr;
}

}  // namespace murk
