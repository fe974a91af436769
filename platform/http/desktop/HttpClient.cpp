#include "platform/http/HttpClient.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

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
      if (!thread_.joinable()) thread_ = std::thread([this] { Work(); });
    }
    wake_.notify_all();
  }

 private:
  void Work() {
    std::unique_lock lock(mutex_);
    while (true) {
      wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
      if (stopping_) return;
      Done onDone = std::move(waiting_.front());
      waiting_.pop_front();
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
  std::vector<std::pair<HttpRequest, Done>> early;  // asked for while the worker was starting
  std::thread starting;

  // The worker's library is loaded here, not on the thread that asked: that may be drawing a frame.
  void Start() {
    std::string problem;
    std::unique_ptr<HttpWorker> started = StartHttpWorker(problem);
    if (!started) started = std::make_unique<RefusingWorker>(problem);
    std::lock_guard lock(mutex);
    worker = std::move(started);
    for (auto& [request, onDone] : early) worker->Fetch(std::move(request), std::move(onDone));
    early.clear();
  }
};

HttpClient::HttpClient() : requests_(std::make_unique<Requests>()) {}

HttpClient::~HttpClient() {
  if (requests_->starting.joinable()) requests_->starting.join();
}

void HttpClient::Fetch(HttpRequest request, Done onDone) {
  HttpWorker* worker = nullptr;
  {
    std::lock_guard lock(requests_->mutex);
    worker = requests_->worker.get();  // once there, it stays
    if (!worker) {
      requests_->early.emplace_back(std::move(request), std::move(onDone));
      if (!requests_->starting.joinable())
        requests_->starting = std::thread([requests = requests_.get()] { requests->Start(); });
      return;
    }
  }
  worker->Fetch(std::move(request), std::move(onDone));
}

}  // namespace murk
