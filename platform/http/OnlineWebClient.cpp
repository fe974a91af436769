/*
 * Starts text and picture downloads through HttpClient and turns each answer into a Download. The
 * HTTP callback does the slow work, cleaning the text or decoding the picture, then passes the
 * outcome to Hand, which posts it to the main thread's queue. Only there is the caller's
 * completion fulfilled.
 */
#include "platform/http/OnlineWebClient.h"

#include <memory>

#include "platform/http/picture/WebPicture.h"
#include "platform/http/WebText.h"

namespace murk {

OnlineWebClient::OnlineWebClient(MainThreadQueue& results, WebLimits limits) : results_(results), limits_(limits) {}

// A picture being decoded gives up at once: quitting never waits on a download.
OnlineWebClient::~OnlineWebClient() { quitting_ = true; }

// Worker thread: the completion is only moved along; its result is set on the main thread.
void OnlineWebClient::Hand(engine::Completion<Download> completion, Download download) {
  results_.Post([this, completion = std::move(completion), download = std::move(download)]() mutable {
    // Lowered in the posted step, not in Hand itself: inFlight_ is a plain int, so it must stay on
    // one thread.
    --inFlight_;
    completion.Complete(std::move(download));
  });
}

engine::Completion<Download> OnlineWebClient::DownloadText(const std::string& address) {
  engine::Completion<Download> completion;
  ++inFlight_;
  http_.Fetch({.address = address, .limits = limits_.ForText()},
              [this, completion](HttpResult answer) mutable {
                Download download{.ok = answer.ok, .error = std::move(answer.error)};
                if (answer.ok) download.text = CleanWebText(answer.body);
                Hand(std::move(completion), std::move(download));
              });
  return completion;
}

engine::Completion<Download> OnlineWebClient::DownloadPicture(const std::string& address) {
  engine::Completion<Download> completion;
  ++inFlight_;
  // The callback carries its own copy of the bounds, so a later SetLimits does not change this
  // download; the quitting flag alone is shared, by address.
  http_.Fetch({.address = address, .limits = limits_.ForPicture()},
              [this, completion,
               bounds = PictureBounds{limits_.maxPictureSide, limits_.maxPictureScans, &quitting_}](
                  HttpResult answer) mutable {
                Download download{.ok = answer.ok, .error = std::move(answer.error)};
                if (answer.ok) {
                  auto picture = DecodeWebPicture(reinterpret_cast<const unsigned char*>(answer.body.data()),
                                                  answer.body.size(), bounds, download.error);
                  // A 2xx answer whose bytes do not decode still ends as a failure, with the
                  // decoder's reason already in download.error.
                  download.ok = picture.has_value();
                  if (picture) download.picture = std::make_shared<const engine::TextureData>(std::move(*picture));
                }
                Hand(std::move(completion), std::move(download));
              });
  return completion;
}

}  // namespace murk
