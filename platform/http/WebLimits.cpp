/*
 * Turns named settings into download limits and gives each kind of download its own transfer
 * limits. ForText and ForPicture copy the shared transfer bounds and replace just the body cap, so
 * the two differ in that alone.
 */
#include "platform/http/WebLimits.h"

#include <climits>

namespace murk {

HttpLimits WebLimits::ForText() const {
  HttpLimits limits = transfer;
  limits.maxBodyBytes = maxTextBytes;
  return limits;
}

HttpLimits WebLimits::ForPicture() const {
  HttpLimits limits = transfer;
  limits.maxBodyBytes = maxPictureBytes;
  return limits;
}

WebLimits ReadWebLimits(const NamedSettings& settings, const std::function<void(std::string_view)>& log) {
  WebLimits limits;
  HttpLimits& transfer = limits.transfer;
  // The minimum of 1 keeps a setting from switching a bound off, as curl reads a low-speed limit
  // or whole-request timeout of 0 as none. INT_MAX lets the casts to int below lose nothing.
  const auto number = [&](std::string_view name, long fallback, long min = 1) {
    return SettingNumber(settings, name, fallback, min, INT_MAX, "web", log);
  };
  transfer.connectTimeout = std::chrono::milliseconds(number("connectTimeoutMs", transfer.connectTimeout.count()));
  transfer.requestTimeout = std::chrono::milliseconds(number("requestTimeoutMs", transfer.requestTimeout.count()));
  transfer.lowSpeedBytesPerSecond = number("lowSpeedBytesPerSecond", transfer.lowSpeedBytesPerSecond);
  transfer.lowSpeedTime = std::chrono::seconds(number("lowSpeedSeconds", transfer.lowSpeedTime.count()));
  // Zero is allowed here: it means no redirect is followed.
  transfer.maxRedirects = number("maxRedirects", transfer.maxRedirects, 0);
  limits.maxTextBytes = static_cast<std::size_t>(number("maxTextBytes", static_cast<long>(limits.maxTextBytes)));
  limits.maxPictureBytes = static_cast<std::size_t>(number("maxPictureBytes", static_cast<long>(limits.maxPictureBytes)));
  limits.maxPictureSide = static_cast<int>(number("maxPictureSide", limits.maxPictureSide));
  limits.maxPictureScans = static_cast<int>(number("maxPictureScans", limits.maxPictureScans));
  return limits;
}

}  // namespace murk
