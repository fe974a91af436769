// Fuzzes what a news server's answer goes through before the panel shows it: any bytes must give a
// clean text that splits into fields, and any bytes taken as a picture must give a picture within
// the side cap or none, never a crash or an allocation past the cap. Build: see platform/http/README.md.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/NewsText.h"
#include "platform/http/picture/WebPicture.h"
#include "platform/http/WebText.h"

namespace {

constexpr int kSide = 512;

void Require(bool promise) {
  if (!promise) __builtin_trap();
}

// Clean text holds no control character but the newline.
void CheckText(const std::string& clean) {
  for (const char c : clean) Require(c == '\n' || static_cast<unsigned char>(c) >= 0x20);
  Require(clean.find('\x7f') == std::string::npos);
  std::size_t bars = 0;
  for (const char c : clean) bars += c == '|';
  Require(murk::SplitNewsFields(clean).size() == bars + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string clean = murk::CleanWebText(std::string_view(reinterpret_cast<const char*>(data), size));
  CheckText(clean);
  Require(murk::CleanWebText(clean) == clean);
  std::string problem;
  const auto picture = murk::DecodeWebPicture(data, size, {.maxSide = kSide}, problem);
  if (picture) {
    Require(picture->width > 0 && picture->width <= kSide && picture->height > 0 && picture->height <= kSide);
    Require(picture->rgba.size() == static_cast<std::size_t>(picture->width) * picture->height * 4);
  } else {
    Require(!problem.empty());
  }
  return 0;
}
