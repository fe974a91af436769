#pragma once

#include <string>
#include <vector>

#include "engine/routine/Completion.h"

namespace murk {

struct Download {
  bool ok = false;
  std::string error;       // why it failed, when it failed
  std::string text;        // the body of a text download
  std::vector<unsigned char> bytes;  // the encoded picture of a picture download
};

// Web downloads by address. The completion arrives on the main thread in a later frame.
class WebClient {
 public:
  virtual ~WebClient() = default;
  virtual engine::Completion<Download> DownloadText(const std::string& address) = 0;
  virtual engine::Completion<Download> DownloadPicture(const std::string& address) = 0;
};

}  // namespace murk
