#pragma once

#include "platform/MainThreadQueue.h"
#include "platform/web/OnlineWebClient.h"

namespace murk {

// Downloads in the web build, through the browser's own fetch (its rules hold: the page's origin
// policy, its redirects, its TLS checks). Only http and https addresses are asked for; a body over
// the limit is refused (counted as it arrives, after decompression), a text is cleaned, a picture
// decoded within the side limit. Completions come on the page's thread, in a later frame.
class BrowserWebClient final : public OnlineWebClient {
 public:
  explicit BrowserWebClient(MainThreadQueue& results, WebLimits limits = {}) : results_(results), limits_(limits) {}

  engine::Completion<Download> DownloadText(const std::string& address) override;
  engine::Completion<Download> DownloadPicture(const std::string& address) override;
  int inFlight() const override { return inFlight_; }
  void SetLimits(const WebLimits& limits) override { limits_ = limits; }

  struct Request;

 private:
  engine::Completion<Download> Start(const std::string& address, bool picture);

  MainThreadQueue& results_;
  WebLimits limits_;
  int inFlight_ = 0;
};

}  // namespace murk
