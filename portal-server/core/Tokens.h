#pragma once

#include <string>
#include <string_view>

namespace portal {

// A new session token: 256 random bits as 64 lower-case hex digits.
std::string NewToken();
// What the server keeps of a token: the hex of its SHA-256.
std::string TokenHash(std::string_view token);
// 64 lower-case hex digits.
bool IsTokenShaped(std::string_view text);

}  // namespace portal
