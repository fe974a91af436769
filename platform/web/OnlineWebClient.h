#pragma once

#include "platform/WebClient.h"
#include "platform/http/WebLimits.h"

namespace murk {

// Downloads over the network within `WebLimits`, whatever carries them (libcurl on the desktop, the
// browser's own fetch in the web build). Main thread only.
class OnlineWebClient : public WebClient {
 public:
  // Downloads asked for whose results have not been handed over yet.
  virtual int inFlight() const = 0;
  // Downloads started afterwards keep the new limits.
  virtual void SetLimits(const WebLimits& limits) = 0;
};

}  // namespace murk
