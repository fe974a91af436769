#include "platform/http/HttpClient.h"

namespace murk {

HttpClient::HttpClient() = default;
HttpClient::~HttpClient() = default;

void HttpClient::Fetch(HttpRequest request, Done onDone) {
  std::string problem;
  HttpWorker* worker = nullptr;
  {
    std::lock_guard lock(mutex_);
    if (!worker_) worker_ = StartHttpWorker(problem);
    worker = worker_.get();
  }
  if (!worker) {
    onDone({.error = "http: " + problem});
    return;
  }
  worker->Fetch(std::move(request), std::move(onDone));
}

}  // namespace murk
