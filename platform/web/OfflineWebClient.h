#pragma once

#include "platform/MainThreadQueue.h"
#include "platform/WebClient.h"

namespace murk {

// No network: every download fails, in a later frame, as a real one would.
class OfflineWebClient : public WebClient {
 public:
  explicit OfflineWebClient(MainThreadQueue& results) : results_(results) {}
  engine::Completion<Download> DownloadText(const std::string& address) override { return Fail(address); }
  engine::Completion<Download> DownloadPicture(const std::string& address) override { return Fail(address); }

 private:
  engine::Completion<Download> Fail(const std::string& address) {
    engine::Completion<Download> completion;
    results_.Post([completion, address] { completion.Complete({.ok = false, .error = "offline: " + address}); });
    return completion;
  }
  MainThreadQueue& results_;
};

}  // namespace murk
