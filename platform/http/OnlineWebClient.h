#pragma once

#include <atomic>

#include "platform/MainThreadQueue.h"
#include "platform/WebClient.h"
#include "platform/http/HttpClient.h"
#include "platform/http/WebLimits.h"

namespace murk {

// Downloads over the network within `WebLimits`, on the HTTP client's worker thread: a text is
// cleaned there (CleanWebText), a picture decoded there (DecodeWebPicture). Each result is posted to
// `results` and so arrives once, on the main thread, in a later frame; a failure says why in
// `Download::error`. `results` must outlive the client.
class OnlineWebClient : public WebClient {
 public:
  OnlineWebClient(MainThreadQueue& results, WebLimits limits);
  ~OnlineWebClient() override;
  OnlineWebClient(const OnlineWebClient&) = delete;
  OnlineWebClient& operator=(const OnlineWebClient&) = delete;

  engine::Completion<Download> DownloadText(const std::string& address) override;
  engine::Completion<Download> DownloadPicture(const std::string& address) override;

  const WebLimits& limits() const { return limits_; }
  // Downloads asked for whose results have not been handed over yet (main thread).
  int inFlight() const { return inFlight_; }
  // Main thread; downloads started afterwards keep the new limits.
  void SetLimits(const WebLimits& limits) { limits_ = limits; }

 private:
  void Hand(engine::Completion<Download> completion, Download download);

  MainThreadQueue& results_;
  WebLimits limits_;
  int inFlight_ = 0;
  std::atomic<bool> quitting_{false};
  HttpClient http_;  // last: it goes first, so no worker posts once the rest is gone
};

}  // namespace murk
