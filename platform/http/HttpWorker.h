#pragma once

#include <functional>
#include <memory>

#include "platform/http/HttpRequest.h"

namespace murk {

// What carries HttpClient's requests: side by side on a worker thread of its own, `onDone` once per
// request on that thread. Its destructor drops what is still in flight (their `onDone` never runs).
class HttpWorker {
 public:
  using Done = std::function<void(HttpResult)>;
  virtual ~HttpWorker() = default;
  // Any thread.
  virtual void Fetch(HttpRequest request, Done onDone) = 0;
};

// The worker on a curl multi handle; null, with `problem` saying why, when libcurl cannot be had.
std::unique_ptr<HttpWorker> StartHttpWorker(std::string& problem);

}  // namespace murk
