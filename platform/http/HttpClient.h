#pragma once

#include <memory>
#include <mutex>

#include "platform/http/HttpRequest.h"
#include "platform/http/HttpWorker.h"

namespace murk {

// Runs requests side by side on one worker thread of its own (a curl multi handle), so no request
// ever holds up the caller. `onDone` runs once per request ON THE WORKER THREAD: do the slow part
// of the answer there (decoding) and hand the result to the main thread through MainThreadQueue.
// The worker starts with the first request, so a client that is never used costs nothing; when it
// cannot start, each request fails at once (its `onDone` then runs on the caller's thread).
// The destructor drops what is still in flight at once (its `onDone` never runs) and joins.
class HttpClient {
 public:
  using Done = HttpWorker::Done;

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Any thread.
  void Fetch(HttpRequest request, Done onDone);

 private:
  std::mutex mutex_;
  std::unique_ptr<HttpWorker> worker_;
};

}  // namespace murk
