#pragma once

#include <functional>
#include <memory>

#include "platform/http/HttpRequest.h"

namespace murk {

// Runs requests side by side without ever holding up the caller. `onDone` runs once per request,
// never before Fetch has returned: on a desktop ON THE WORKER THREAD (a curl multi handle), so do the
// slow part of the answer there (decoding) and hand the result to the main thread through
// MainThreadQueue; in the browser on the page's thread, once the browser's fetch is done. On a
// desktop the worker starts with the first request, so a client never used costs nothing.
// The destructor drops what is still in flight at once (its `onDone` never runs).
class HttpClient {
 public:
  using Done = std::function<void(HttpResult)>;

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Any thread.
  void Fetch(HttpRequest request, Done onDone);

 private:
  struct Requests;  // each build's own way to carry the requests
  std::unique_ptr<Requests> requests_;
};

}  // namespace murk
