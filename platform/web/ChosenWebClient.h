#pragma once

#include "platform/WebClient.h"

namespace murk {

// Forwards each download to one of two clients, chosen at run time: the headless game stays
// offline until a script points the news at a server of its own.
class ChosenWebClient : public WebClient {
 public:
  ChosenWebClient(WebClient& offline, WebClient& online, bool useOnline)
      : offline_(offline), online_(online), useOnline_(useOnline) {}

  void UseOnline(bool useOnline) { useOnline_ = useOnline; }
  bool online() const { return useOnline_; }

  engine::Completion<Download> DownloadText(const std::string& address) override { return chosen().DownloadText(address); }
  engine::Completion<Download> DownloadPicture(const std::string& address) override {
    return chosen().DownloadPicture(address);
  }

 private:
  WebClient& chosen() const { return useOnline_ ? online_ : offline_; }
  WebClient& offline_;
  WebClient& online_;
  bool useOnline_;
};

}  // namespace murk
