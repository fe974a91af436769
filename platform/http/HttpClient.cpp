#include "platform/http/HttpClient.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/http/HttpWorker.h"

namespace murk {
namespace {

// Answers every request with why no worker could start, on a thread of its own as a worker would.
class RefusingWorker : public HttpWorker {
 public:
  explicit RefusingWorker(std::string why) : why_("http: " + std::move(why)) {}

  ~RefusingWorker() override {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void Fetch(HttpRequest, Done onDone) override {
    {
      std::lock_guard lock(mutex_);
      waiting_.push_back(std::move(onDone));
      // Started under the lock, so that two callers cannot both start it; the new thread waits for
      // the mutex in Work until this block ends.
      if (!thread_.joinable()) thread_ = std::thread([this] { Work(); });
    }
    wake_.notify_all();
  }

 private:
  void Work() {
    std::unique_lock lock(mutex_);
    while (true) {
      wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
      // Stopping wins over waiting requests: their callbacks are dropped, not run.
      if (stopping_) return;
      Done onDone = std::move(waiting_.front());
      waiting_.pop_front();
      // Unlocked during the callback, which may call Fetch again.
      lock.unlock();
      onDone({.error = why_});
      lock.lock();
    }
  }

  const std::string why_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Done> waiting_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace

struct HttpClient::Requests {
  std::mutex mutex;
  std::unique_ptr<HttpWorker> worker;
};

HttpClient::HttpClient() : requests_(std::make_unique<Requests>()) {}

// Defined here because unique_ptr can only delete Requests where the struct is complete.
HttpClient::~HttpClient() = default;

void HttpClient::Fetch(HttpRequest request, Done onDone) {
  HttpWorker* worker = nullptr;
  {
    std::lock_guard lock(requests_->mutex);
    if (!requests_->worker) {
      std::string problem;
      requests_->worker = StartHttpWorker(problem);
      // The refusal stays for the client's lifetime; a later Fetch does not try to start the real
      // worker again.
      if (!requests_->worker) requests_->worker = std::make_unique<RefusingWorker>(problem);
    }
    worker = requests_->worker.get();
  }
  // Called outside the lock; the pointer stays good because a worker, once set, is not replaced
  // before the client is destroyed.
  worker->Fetch(std::move(request), std::move(onDone));
}

}  // namespace murk
