/*
 * Tests name length, name characters, password length and password characters in that order, so a
 * pair breaking several rules gets one text.
 */
#include "platform/portal/NewAccountRules.h"

#include <algorithm>

namespace murk {
namespace {

// The texts below spell these bounds out, as does ProblemFor in PortalWire.cpp: change them
// together.
constexpr std::size_t kShortestName = 3, kLongestName = 20;
constexpr std::size_t kShortestPassword = 8, kLongestPassword = 128;

bool NameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Without the cast, a signed char would make UTF-8 bytes from 0x80 up negative and so below 0x20.
bool ControlCharacter(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

}  // namespace

std::string NewAccountProblem(std::string_view name, std::string_view password) {
  if (name.size() < kShortestName || name.size() > kLongestName) return "Names are 3 to 20 characters long.";
  if (!std::all_of(name.begin(), name.end(), NameCharacter))
    return "Names take only letters, digits, _ and -.";
  if (password.size() < kShortestPassword || password.size() > kLongestPassword)
    return "Passwords are 8 to 128 characters long.";
  if (std::any_of(password.begin(), password.end(), ControlCharacter)) return "Passwords take no control characters.";
  return {};
}

}  // namespace murk
