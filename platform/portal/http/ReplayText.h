#pragma once

#include <string>
#include <string_view>

namespace murk {

// A replay file's bytes as a score post carries them: standard base64 with padding (RFC 4648). Every
// build speaks it, the web's too, which links none of the libraries that have it.
std::string ReplayText(std::string_view bytes);

}  // namespace murk
