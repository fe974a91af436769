// The executable's way to libcurl: it sits in the network module, loaded with the first request.
#include "app/desktop/net/NetModule.h"

namespace murk {

std::unique_ptr<HttpWorker> StartHttpWorker(std::string& problem) {
  const auto* net = engine::FindModuleTable<NetModule>("net", problem);
  return net ? net->startHttpWorker(problem) : nullptr;
}

}  // namespace murk
