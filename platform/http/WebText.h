#pragma once

#include <string>
#include <string_view>

namespace murk {

// A downloaded text made fit for a label: read as UTF-8, each invalid sequence (overlong forms,
// surrogates, code points past U+10FFFF, cut-off sequences) replaced by U+FFFD, and every control
// character but the newline (NUL, CR, tab, DEL, C1) dropped.
std::string CleanWebText(std::string_view bytes);

}  // namespace murk
