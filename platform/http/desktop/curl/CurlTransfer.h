#pragma once

#include "platform/http/HttpRequest.h"

namespace murk {

// One libcurl easy handle set up for a request within its limits: http and https only (redirects
// too), at most the limit's redirects, TLS peer and host verified, connect, whole-request and
// low-speed bounds, compressed answers accepted and counted after decompression, the body capped
// as it arrives. Shared by every part of the game that talks HTTP (downloads, the portal client):
// build on this instead of setting curl options by hand.
class CurlTransfer {
 public:
  // Sets libcurl up for the process; done by the first transfer, or before a multi handle is made.
  static void SetUpCurl();

  explicit CurlTransfer(HttpRequest request);
  ~CurlTransfer();
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  // Blocking: for worker threads only (HttpClient runs many at once on its own thread).
  HttpResult Perform();

  // For a curl multi handle: the easy handle (a CURL*), and the result once curl reports `code`.
  void* handle() const { return easy_; }
  HttpResult Finish(int code);

 private:
  static std::size_t Receive(char* data, std::size_t size, std::size_t count, void* self);

  HttpRequest request_;
  void* easy_ = nullptr;
  void* headerList_ = nullptr;
  std::string body_;
  bool overCap_ = false;
  char errorText_[256] = {};
};

}  // namespace murk
