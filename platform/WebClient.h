#pragma once

#include <memory>
#include <string>

#include "engine/assets/TextureData.h"
#include "engine/routine/Completion.h"

namespace murk {

struct Download {
  bool ok = false;
  std::string error;       // why it failed, when it failed
  std::string text;        // a text download's body: UTF-8, no control characters but newlines
  std::shared_ptr<const engine::TextureData> picture;  // a picture download, decoded (PNG or JPEG)
};

// Web downloads by address. Each completion arrives once, on the main thread, in a later frame;
// a download that breaks a limit (size, time, kind of address or picture) arrives as a failure.
class WebClient {
 public:
  virtual ~WebClient() = default;
  virtual engine::Completion<Download> DownloadText(const std::string& address) = 0;
  virtual engine::Completion<Download> DownloadPicture(const std::string& address) = 0;
};

}  // namespace murk
