// The executable's way to the news server: cpp-httplib sits in the network module.
#include "app/desktop/net/NetModule.h"

namespace murk {

std::unique_ptr<NewsFileServer> NewsFileServer::Start(const std::filesystem::path& folder, std::string& problem) {
  const auto* net = engine::FindModuleTable<NetModule>("net", problem);
  return net ? net->startNewsFileServer(folder, problem) : nullptr;
}

}  // namespace murk
