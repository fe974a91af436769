#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/http/HttpRequest.h"

namespace murk {

class CurlTransfer;

// Runs requests side by side on one worker thread of its own (a curl multi handle), so no request
// ever holds up the caller. `onDone` runs once per request ON THE WORKER THREAD: do the slow part
// of the answer there (decoding) and hand the result to the main thread through MainThreadQueue.
// The destructor drops what is still in flight at once (its `onDone` never runs) and joins.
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
  struct Job {
    std::unique_ptr<CurlTransfer> transfer;
    Done onDone;
  };
  void Work();
  void TakeNewJobs(std::vector<Job>& running);
  void FinishDone(std::vector<Job>& running);

  void* multi_ = nullptr;
  std::mutex mutex_;
  std::vector<Job> waiting_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace murk
