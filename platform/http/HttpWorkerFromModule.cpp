// The executable's way to libcurl: it sits in the network module, loaded with the first request.
#include "engine/core/SharedModule.h"
#include "platform/http/HttpWorker.h"

namespace murk {

std::unique_ptr<HttpWorker> StartHttpWorker(std::string& problem) {
  const auto start = engine::FindModuleEntry<decltype(&StartHttpWorker)>("net", "murk_StartHttpWorker", problem);
  return start ? start(problem) : nullptr;
}

}  // namespace murk
