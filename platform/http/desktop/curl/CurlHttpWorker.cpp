// The HTTP worker on libcurl: one multi handle driven by a thread of its own.
#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/http/desktop/curl/CurlTransfer.h"
#include "platform/http/HttpWorker.h"

namespace murk {
namespace {

// How long the worker sleeps at most when nothing happens; new requests and the stop wake it at once.
constexpr int kPollMilliseconds = 200;

// Fetch only queues a job and wakes the worker; from there the worker thread alone moves it into
// `running`, drives it and calls its onDone. The mutex guards waiting_ and stopping_, and is not
// held while a callback runs.
class CurlHttpWorker : public HttpWorker {
 public:
  explicit CurlHttpWorker(CURLM* multi) : multi_(multi), worker_([this] { Work(); }) {}

  ~CurlHttpWorker() override {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    // The flag is set first, so the worker finds it when this ends its poll. The multi handle may
    // go only after the join, as the worker uses it until then.
    curl_multi_wakeup(multi_);
    worker_.join();
    curl_multi_cleanup(multi_);
  }

  void Fetch(HttpRequest request, Done onDone) override {
    Job job{std::make_unique<CurlTransfer>(std::move(request)), std::move(onDone)};
    {
      std::lock_guard lock(mutex_);
      waiting_.push_back(std::move(job));
    }
    curl_multi_wakeup(multi_);
  }

 private:
  struct Job {
    std::unique_ptr<CurlTransfer> transfer;
    Done onDone;
  };

  void TakeNewJobs(std::vector<Job>& running) {
    std::vector<Job> fresh;
    {
      std::lock_guard lock(mutex_);
      // Swapped out so that the lock is free before onDone runs: a callback that calls Fetch would
      // otherwise lock the same mutex twice.
      fresh.swap(waiting_);
    }
    for (Job& job : fresh) {
      // Without an easy handle curl has nothing to run; Finish then gives its set-up error
      // whatever the code.
      if (!job.transfer->handle()) {
        job.onDone(job.transfer->Finish(CURLE_FAILED_INIT));
        continue;
      }
      curl_multi_add_handle(multi_, static_cast<CURL*>(job.transfer->handle()));
      running.push_back(std::move(job));
    }
  }

  void FinishDone(std::vector<Job>& running) {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      const auto found = std::find_if(running.begin(), running.end(),
                                      [&](const Job& job) { return job.transfer->handle() == message->easy_handle; });
      if (found == running.end()) continue;
      // Read before the handle is removed: the message does not outlive that call.
      const int code = message->data.result;
      curl_multi_remove_handle(multi_, message->easy_handle);
      Job job = std::move(*found);
      running.erase(found);
      job.onDone(job.transfer->Finish(code));
    }
  }

  void Work() {
    std::vector<Job> running;
    while (true) {
      {
        std::lock_guard lock(mutex_);
        if (stopping_) break;
      }
      TakeNewJobs(running);
      int active = 0;
      curl_multi_perform(multi_, &active);
      FinishDone(running);
      // A job queued since TakeNewJobs loses no time: its wake-up is remembered and ends this poll
      // at once.
      curl_multi_poll(multi_, nullptr, 0, kPollMilliseconds, nullptr);
    }
    // curl wants a handle out of the multi before the handle's own cleanup, which follows when
    // `running` is destroyed.
    for (Job& job : running) curl_multi_remove_handle(multi_, static_cast<CURL*>(job.transfer->handle()));
  }

  CURLM* multi_;
  std::mutex mutex_;
  std::vector<Job> waiting_;
  bool stopping_ = false;
  std::thread worker_;  // last: it starts once the rest is set up
};

}  // namespace

std::unique_ptr<HttpWorker> StartHttpWorker(std::string& problem) {
  CurlTransfer::SetUpCurl();
  CURLM* multi = curl_multi_init();
  if (!multi) {
    problem = "libcurl would not start";
    return nullptr;
  }
  return std::make_unique<CurlHttpWorker>(multi);
}

}  // namespace murk
