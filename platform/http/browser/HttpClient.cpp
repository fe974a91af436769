// The HTTP client of the web build: the browser's own fetch carries each request (its rules hold:
// the page's origin policy, its TLS checks, its redirects). There is no worker thread: `onDone` runs
// on the page's thread when the browser is done, which is always after Fetch has returned.
#include "platform/http/HttpClient.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <memory>

#include "platform/OpenableAddress.h"

namespace murk {

namespace {

struct BrowserRequest {
  HttpClient::Done onDone;
  std::size_t maxBodyBytes;
  std::vector<std::string> headerStrings;
  std::vector<const char*> headers;  // name, value, ..., null: as the fetch wants them
  std::string body;
  bool tooLarge = false;
};

void Finish(emscripten_fetch_t* fetch, HttpResult result) {
  std::unique_ptr<BrowserRequest> request(static_cast<BrowserRequest*>(fetch->userData));
  emscripten_fetch_close(fetch);
  request->onDone(std::move(result));
}

void Answered(emscripten_fetch_t* fetch) {
  const auto* request = static_cast<const BrowserRequest*>(fetch->userData);
  HttpResult result{.status = fetch->status};
  if (static_cast<std::size_t>(fetch->numBytes) > request->maxBodyBytes) {
    result.error = "http: the answer is larger than " + std::to_string(request->maxBodyBytes) + " bytes";
  } else {
    result.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    result.ok = fetch->status >= 200 && fetch->status < 300;
    if (!result.ok) result.error = "http: answered " + std::to_string(fetch->status);
  }
  Finish(fetch, std::move(result));
}

void Failed(emscripten_fetch_t* fetch) {
  const auto* request = static_cast<const BrowserRequest*>(fetch->userData);
  HttpResult result{.status = fetch->status};
  result.error = request->tooLarge ? "http: the answer is larger than " + std::to_string(request->maxBodyBytes) + " bytes"
                                   : "http: the browser could not fetch it (status " + std::to_string(fetch->status) + ")";
  Finish(fetch, std::move(result));
}

// A body that grows past its limit is dropped before it is all in memory.
void Progressed(emscripten_fetch_t* fetch) {
  auto* request = static_cast<BrowserRequest*>(fetch->userData);
  if (fetch->dataOffset + fetch->numBytes > request->maxBodyBytes || fetch->totalBytes > request->maxBodyBytes) {
    request->tooLarge = true;
    emscripten_fetch_close(fetch);
  }
}

}  // namespace

HttpClient::HttpClient() = default;
HttpClient::~HttpClient() = default;

void HttpClient::Fetch(HttpRequest request, Done onDone) {
  auto pending = std::make_unique<BrowserRequest>(BrowserRequest{std::move(onDone), request.limits.maxBodyBytes});
  if (!IsOpenableAddress(request.address)) {
    // Still after Fetch returns, as every answer.
    emscripten_async_call([](void* data) {
      std::unique_ptr<BrowserRequest> refused(static_cast<BrowserRequest*>(data));
      refused->onDone({.error = "http: only http and https addresses are fetched"});
    }, pending.release(), 0);
    return;
  }
  for (const std::string& line : request.headers) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    pending->headerStrings.push_back(line.substr(0, colon));
    pending->headerStrings.push_back(line.substr(line.find_first_not_of(' ', colon + 1) == std::string::npos
                                                     ? line.size()
                                                     : line.find_first_not_of(' ', colon + 1)));
  }
  for (const std::string& text : pending->headerStrings) pending->headers.push_back(text.c_str());
  pending->headers.push_back(nullptr);
  pending->body = std::move(request.body);

  emscripten_fetch_attr_t attributes;
  emscripten_fetch_attr_init(&attributes);
  std::strcpy(attributes.requestMethod, request.post ? "POST" : "GET");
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
  attributes.userData = pending.release();
  emscripten_fetch(&attributes, request.address.c_str());
}

}  // namespace murk
