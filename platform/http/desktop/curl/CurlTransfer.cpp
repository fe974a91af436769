/*
 * Carries out one HTTP request on a curl easy handle. The constructor sets the options, Receive
 * gathers the body as curl delivers it, and Finish turns curl's code into an HttpResult. Perform
 * runs the transfer on the calling thread and ends in Finish; the owner of a multi handle drives
 * handle() itself and calls Finish with the reported code. Finish moves the body out, so it is
 * good for one call.
 */
#include "platform/http/desktop/curl/CurlTransfer.h"

#include <curl/curl.h>

#include <mutex>

#include "platform/http/HttpAnswer.h"

namespace murk {
namespace {

constexpr const char* kWebSchemes = "http,https";

// curl_easy_setopt is variadic and converts nothing, so a value must already have the type its
// option reads: long (hence 1L), curl_off_t or a pointer.
template <class Value>
void Set(CURL* easy, CURLoption option, Value value) {
  curl_easy_setopt(easy, option, value);
}

}  // namespace

void CurlTransfer::SetUpCurl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlTransfer::CurlTransfer(HttpRequest request) : request_(std::move(request)) {
  SetUpCurl();
  CURL* easy = curl_easy_init();
  easy_ = easy;
  if (!easy) return;
  const HttpLimits& limits = request_.limits;
  Set(easy, CURLOPT_URL, request_.address.c_str());
  Set(easy, CURLOPT_PROTOCOLS_STR, kWebSchemes);
  Set(easy, CURLOPT_REDIR_PROTOCOLS_STR, kWebSchemes);
  Set(easy, CURLOPT_FOLLOWLOCATION, 1L);
  Set(easy, CURLOPT_MAXREDIRS, limits.maxRedirects);
  Set(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  Set(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  Set(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeout.count()));
  Set(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.requestTimeout.count()));
  Set(easy, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
  Set(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits.lowSpeedTime.count()));
  // An honest Content-Length over the cap is refused before the body; the count below holds the rest.
  Set(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
  Set(easy, CURLOPT_ACCEPT_ENCODING, "");  // the write callback sees the decompressed bytes
  Set(easy, CURLOPT_NOSIGNAL, 1L);          // timeouts without signals: safe on worker threads
  Set(easy, CURLOPT_USERAGENT, "Murkhalls");
  Set(easy, CURLOPT_ERRORBUFFER, errorText_);
  Set(easy, CURLOPT_WRITEFUNCTION, &CurlTransfer::Receive);
  // curl keeps this address and that of errorText_, so the object must stay where it is while the
  // handle lives.
  Set(easy, CURLOPT_WRITEDATA, this);
  if (request_.post) {
    // The size comes first: COPYPOSTFIELDS then copies that many bytes, where it would otherwise
    // stop at the first NUL in the body.
    Set(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
    Set(easy, CURLOPT_COPYPOSTFIELDS, request_.body.c_str());
  } else if (request_.removes) {
    Set(easy, CURLOPT_CUSTOMREQUEST, "DELETE");
  }
  curl_slist* headers = nullptr;
  for (const std::string& header : request_.headers) headers = curl_slist_append(headers, header.c_str());
  headerList_ = headers;
  // curl does not copy the list, so the destructor frees it only after the handle.
  if (headers) Set(easy, CURLOPT_HTTPHEADER, headers);
}

CurlTransfer::~CurlTransfer() {
  curl_easy_cleanup(static_cast<CURL*>(easy_));
  curl_slist_free_all(static_cast<curl_slist*>(headerList_));
}

std::size_t CurlTransfer::Receive(char* data, std::size_t size, std::size_t count, void* self) {
  auto& transfer = *static_cast<CurlTransfer*>(self);
  const std::size_t bytes = size * count;
  // body_ never exceeds the cap, so the subtraction cannot wrap. With a cap of 65536 and 60000
  // bytes held, a block of 5536 still fits and one of 5537 ends the transfer.
  if (bytes > transfer.request_.limits.maxBodyBytes - transfer.body_.size()) {
    transfer.overCap_ = true;
    return 0;  // anything but `bytes` ends the transfer
  }
  transfer.body_.append(data, bytes);
  return bytes;
}

HttpResult CurlTransfer::Perform() {
  if (!easy_) return {.error = "cannot set up a transfer"};
  return Finish(curl_easy_perform(static_cast<CURL*>(easy_)));
}

HttpResult CurlTransfer::Finish(int code) {
  HttpResult result;
  if (!easy_) {
    result.error = "cannot set up a transfer";
    return result;
  }
  curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_RESPONSE_CODE, &result.status);
  const auto curlCode = static_cast<CURLcode>(code);
  const std::size_t limit = request_.limits.maxBodyBytes;
  if (!overCap_ && curlCode == CURLE_OK) return AnsweredWithin(result.status, std::move(body_), limit);
  // overCap_ is asked as well because curl reports a transfer ended by Receive as a plain write
  // error.
  if (overCap_ || curlCode == CURLE_FILESIZE_EXCEEDED) {
    result.error = TooLargeError(limit);
  } else {
    result.error = curl_easy_strerror(curlCode);
    if (errorText_[0]) result.error += std::string(": ") + errorText_;
  }
  result.body = std::move(body_);
  return result;
}

}  // namespace murk
