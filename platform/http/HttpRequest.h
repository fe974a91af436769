#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace murk {

// The bounds every request to the outside keeps, each a named setting with its default. A request
// that breaks one fails; nothing an answer says (headers included) can widen them.
struct HttpLimits {
  // Name look-up and connection together.
  std::chrono::milliseconds connectTimeout{5000};
  // The whole request, redirects included.
  std::chrono::milliseconds requestTimeout{20000};
  // A transfer slower than lowSpeedBytesPerSecond for lowSpeedTime is dropped (curl counts whole seconds).
  long lowSpeedBytesPerSecond = 64;
  std::chrono::seconds lowSpeedTime{5};
  // Redirects followed, each only to http or https.
  long maxRedirects = 3;
  // The body as the caller receives it, after any decompression, counted as it arrives.
  std::size_t maxBodyBytes = 64 * 1024;
};

// One request: http or https only, TLS certificates always checked against the system's roots.
struct HttpRequest {
  std::string address;
  HttpLimits limits;
  // A POST with this body when set; else a DELETE when `removes` is set; a GET otherwise.
  bool post = false;
  bool removes = false;
  std::string body;
  std::vector<std::string> headers;  // "Name: value" lines
};

struct HttpResult {
  // The transfer finished within the limits and the server answered 2xx.
  bool ok = false;
  long status = 0;         // the last answer's HTTP status, 0 when there was none
  std::string error;       // why it failed, when it failed; for logs, never shown to the player
  std::string body;        // the answer's body (also for a non-2xx answer)
};

}  // namespace murk
