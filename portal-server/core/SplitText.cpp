/*
 * Cuts a text into views that share its memory, so the text must outlive the pieces.
 */
#include "portal-server/core/SplitText.h"

namespace portal {

std::vector<std::string_view> SplitText(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  if (text.empty()) return pieces;
  for (std::size_t start = 0;;) {
    const auto end = text.find(separator, start);
    // For the last piece the length is oversized and substr stops at the text's end.
    pieces.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}

}  // namespace portal
