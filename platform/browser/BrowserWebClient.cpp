/*
 * Starts browser fetches and turns each outcome into one Download. A Request travels with the
 * fetch as its userData; Succeeded or Failed reads it to build the Download, and Finish then frees
 * it and completes the caller's Completion. Progressed can cut a fetch short, which ends in
 * Failed. An address that is refused starts no fetch and is answered through results_.
 */
#include "platform/browser/BrowserWebClient.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <memory>

#include "platform/OpenableAddress.h"
#include "platform/http/WebPicture.h"
#include "platform/http/WebText.h"

namespace murk {

// What the callbacks need to know about one fetch, with the limits copied in at the start. Hand
// writes through client, so the client must outlive its fetches.
struct BrowserWebClient::Request {
  BrowserWebClient* client;
  engine::Completion<Download> completion;
  bool picture;
  std::size_t maxBytes;
  int maxSide;
  bool tooLarge = false;

  void Hand(Download download) {
    // The count drops first, so whatever Complete sets off already finds this download finished.
    --client->inFlight_;
    completion.Complete(std::move(download));
  }
};

namespace {

using Request = BrowserWebClient::Request;

void Finish(emscripten_fetch_t* fetch, Download download) {
  // Takes back the ownership that Start released, so the request is freed on return. Closing the
  // fetch frees its data, which is why the Download must be fully built before this call.
  std::unique_ptr<Request> request(static_cast<Request*>(fetch->userData));
  emscripten_fetch_close(fetch);
  request->Hand(std::move(download));
}

void Succeeded(emscripten_fetch_t* fetch) {
  const auto* request = static_cast<const Request*>(fetch->userData);
  Download download;
  // Only 200 counts as success; a 204, for example, becomes a failure. The size is tested here as
  // well, whatever the progress reports have shown.
  if (fetch->status != 200) {
    download.error = "answered " + std::to_string(fetch->status);
  } else if (static_cast<std::size_t>(fetch->numBytes) > request->maxBytes) {
    download.error = "larger than " + std::to_string(request->maxBytes) + " bytes";
  } else if (request->picture) {
    auto decoded = DecodeWebPicture(reinterpret_cast<const unsigned char*>(fetch->data),
                                    static_cast<std::size_t>(fetch->numBytes), request->maxSide, download.error);
    download.ok = decoded.has_value();
    if (decoded) download.picture = std::make_shared<const engine::TextureData>(std::move(*decoded));
  } else {
    download.ok = true;
    download.text = CleanWebText(std::string_view(fetch->data, static_cast<std::size_t>(fetch->numBytes)));
  }
  Finish(fetch, std::move(download));
}

void Failed(emscripten_fetch_t* fetch) {
  const auto* request = static_cast<const Request*>(fetch->userData);
  Download download;
  download.error = request->tooLarge ? "larger than " + std::to_string(request->maxBytes) + " bytes"
                                     : "the browser could not fetch it (status " + std::to_string(fetch->status) + ")";
  Finish(fetch, std::move(download));
}

// Stops a body that has grown past its limit before it is all in memory.
void Progressed(emscripten_fetch_t* fetch) {
  auto* request = static_cast<Request*>(fetch->userData);
  // The first sum is what has arrived so far, the second test uses the announced size. That size
  // is 0 when the server gives none, and then only the first test can stop the body.
  if (fetch->dataOffset + fetch->numBytes > request->maxBytes || fetch->totalBytes > request->maxBytes) {
    // Set before the close, because Failed chooses its message by it and the request may be gone
    // once the close returns.
    request->tooLarge = true;
    emscripten_fetch_close(fetch);  // the browser then reports the fetch as failed
  }
}

}  // namespace

engine::Completion<Download> BrowserWebClient::DownloadText(const std::string& address) { return Start(address, false); }
engine::Completion<Download> BrowserWebClient::DownloadPicture(const std::string& address) { return Start(address, true); }

engine::Completion<Download> BrowserWebClient::Start(const std::string& address, bool picture) {
  engine::Completion<Download> completion;
  if (!IsOpenableAddress(address)) {
    // Posted instead of completed at once, so the caller holds the Completion before the failure
    // arrives. The captured copy and the returned one must share one result.
    results_.Post([completion, address] {
      completion.Complete({.ok = false, .error = "web: only http and https addresses are fetched: " + address});
    });
    return completion;
  }
  // Counted only after the address check, so each increment is paired with the decrement in Hand.
  ++inFlight_;
  auto request = std::make_unique<Request>(Request{this, completion, picture,
                                                   picture ? limits_.maxPictureBytes : limits_.maxTextBytes,
                                                   limits_.maxPictureSide});
  emscripten_fetch_attr_t attributes;
  emscripten_fetch_attr_init(&attributes);
  std::strcpy(attributes.requestMethod, "GET");
  attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attributes.timeoutMSecs = static_cast<unsigned long>(limits_.transfer.requestTimeout.count());
  attributes.onsuccess = Succeeded;
  attributes.onerror = Failed;
  attributes.onprogress = Progressed;
  // From here the fetch carries the request, and Finish must run once to free it.
  attributes.userData = request.release();
  emscripten_fetch(&attributes, address.c_str());
  return completion;
}

}  // namespace murk
