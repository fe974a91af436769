// The HTTP client of the web build: the browser's own fetch carries each request (its rules hold:
// the page's origin policy, its TLS checks, its redirects). There is no worker thread: `onDone` runs
// on the page's thread when the browser is done, which is always after Fetch has returned.
#include "platform/http/HttpClient.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/OpenableAddress.h"
#include "platform/http/HttpAnswer.h"

namespace {

// Closing a fetch alone leaves the browser's request running and writing into the closed fetch
// later: the request is stopped first, its handlers gone, so that nothing of it comes back.
EM_JS(void, murk_stop_fetch, (unsigned id), {
  const request = Fetch.xhrs[id - 1];
  if (!request) return;
  request.onload = request.onerror = request.ontimeout = request.onprogress = request.onreadystatechange = null;
  request.abort();
});

}  // namespace

namespace murk {

// The fetches in flight, so that the client's end drops them; a refusal, answered a moment later,
// is dropped too once the client is gone.
struct BrowserRequest;

struct HttpClient::Requests {
  std::unordered_set<BrowserRequest*> inFlight;
  std::shared_ptr<int> alive = std::make_shared<int>(0);
  ~Requests();
};

struct BrowserRequest {
  std::unordered_set<BrowserRequest*>* inFlight;  // the client's
  emscripten_fetch_t* fetch = nullptr;
  HttpClient::Done onDone;  // empty once the request is let go
  std::size_t maxBodyBytes;
  std::vector<std::string> headerStrings;
  std::vector<const char*> headers;  // name, value, ..., null: as the fetch wants them
  std::string body;
};

namespace {

struct Refusal {
  std::weak_ptr<int> client;
  HttpClient::Done onDone;
};

// Lets a fetch go for good and hands back its `onDone`, empty when it was let go before (closing a
// fetch in flight reports it failed once more, from inside the close).
HttpClient::Done LetGo(emscripten_fetch_t* fetch) {
  auto* request = static_cast<BrowserRequest*>(fetch->userData);
  if (!request->onDone) return {};
  HttpClient::Done onDone = std::move(request->onDone);
  request->onDone = nullptr;
  request->inFlight->erase(request);
  murk_stop_fetch(fetch->id);
  emscripten_fetch_close(fetch);
  delete request;
  return onDone;
}

void Finish(emscripten_fetch_t* fetch, HttpResult result) {
  if (HttpClient::Done onDone = LetGo(fetch)) onDone(std::move(result));
}

std::size_t Limit(emscripten_fetch_t* fetch) { return static_cast<const BrowserRequest*>(fetch->userData)->maxBodyBytes; }

void Answered(emscripten_fetch_t* fetch) {
  std::string body(fetch->data, static_cast<std::size_t>(fetch->numBytes));
  Finish(fetch, AnsweredWithin(fetch->status, std::move(body), Limit(fetch)));
}

// The browser reports an answer outside 200-299 as a failure: one with a status is the server's
// answer all the same (its body says why), as the desktop's client reads it.
void Failed(emscripten_fetch_t* fetch) {
  if (fetch->status != 0) return Answered(fetch);
  Finish(fetch, {.status = fetch->status,
                 .error = "the browser could not fetch it (status " + std::to_string(fetch->status) + ")"});
}

// A body that grows past its limit is dropped before it is all in memory.
void Progressed(emscripten_fetch_t* fetch) {
  if (BreaksBodyLimit(fetch->dataOffset + fetch->numBytes, fetch->totalBytes, Limit(fetch)))
    Finish(fetch, {.status = fetch->status, .error = TooLargeError(Limit(fetch))});
}

void Refuse(void* data) {
  std::unique_ptr<Refusal> refusal(static_cast<Refusal*>(data));
  if (!refusal->client.expired()) refusal->onDone({.error = "only http and https addresses are fetched"});
}

}  // namespace

HttpClient::Requests::~Requests() {
  const std::vector<BrowserRequest*> dropped(inFlight.begin(), inFlight.end());
  for (BrowserRequest* request : dropped) LetGo(request->fetch);
}

HttpClient::HttpClient() : requests_(std::make_unique<Requests>()) {}
HttpClient::~HttpClient() = default;

void HttpClient::Fetch(HttpRequest request, Done onDone) {
  if (!IsOpenableAddress(request.address)) {
    // Still after Fetch returns, as every answer.
    emscripten_async_call(Refuse, new Refusal{requests_->alive, std::move(onDone)}, 0);
    return;
  }
  auto pending = std::make_unique<BrowserRequest>(
      BrowserRequest{&requests_->inFlight, nullptr, std::move(onDone), request.limits.maxBodyBytes, {}, {}, std::move(request.body)});
  for (const std::string& line : request.headers) {
    if (auto field = SplitHeaderLine(line)) {
      pending->headerStrings.push_back(std::move(field->first));
      pending->headerStrings.push_back(std::move(field->second));
    }
  }
  for (const std::string& text : pending->headerStrings) pending->headers.push_back(text.c_str());
  pending->headers.push_back(nullptr);

  emscripten_fetch_attr_t attributes;
  emscripten_fetch_attr_init(&attributes);
  std::strcpy(attributes.requestMethod, request.post ? "POST" : request.removes ? "DELETE" : "GET");
  attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attributes.timeoutMSecs = static_cast<unsigned long>(request.limits.requestTimeout.count());
  attributes.requestHeaders = pending->headers.data();
  if (request.post) {
    attributes.requestData = pending->body.data();
    attributes.requestDataSize = pending->body.size();
  }
  attributes.onsuccess = Answered;
  attributes.onerror = Failed;
  attributes.onprogress = Progressed;
  // In flight before the fetch starts: a fetch that fails at once is let go from inside it.
  BrowserRequest* started = pending.release();
  attributes.userData = started;
  requests_->inFlight.insert(started);
  emscripten_fetch_t* fetch = emscripten_fetch(&attributes, request.address.c_str());
  if (requests_->inFlight.contains(started)) started->fetch = fetch;
}

}  // namespace murk
