#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "platform/SettingsFile.h"
#include "platform/http/HttpRequest.h"

namespace murk {

// What a download may cost, each bound a named setting (settings/web.txt) with its default here.
struct WebLimits {
  HttpLimits transfer;  // timeouts, the low-speed abort and redirects; its body cap is the two below
  std::size_t maxTextBytes = 64 * 1024;
  std::size_t maxPictureBytes = 4 * 1024 * 1024;
  int maxPictureSide = 4096;  // pixels, across and down
  int maxPictureScans = 64;   // a progressive JPEG's, each a pass over the whole picture

  HttpLimits ForText() const;
  HttpLimits ForPicture() const;
};

// Setting names: connectTimeoutMs, requestTimeoutMs, lowSpeedBytesPerSecond, lowSpeedSeconds,
// maxRedirects, maxTextBytes, maxPictureBytes, maxPictureSide, maxPictureScans. A missing one keeps its default;
// a bad one too, with a `web:` log line.
WebLimits ReadWebLimits(const NamedSettings& settings, const std::function<void(std::string_view)>& log);

}  // namespace murk
