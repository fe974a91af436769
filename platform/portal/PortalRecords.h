#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace murk {

// What the portal's windows show, as the portal sent it.
struct PortalTrophyState {
  int id = 0;
  bool unlocked = false;
};

struct PortalTableEntry {
  std::int64_t rank = 0;
  std::string name;
  std::string text;  // the score as shown
  bool verified = false;  // the portal played the run's replay to this very score
};

struct PortalTableTop {
  int table = 0;
  std::vector<PortalTableEntry> entries;  // highest first
  std::optional<PortalTableEntry> own;    // the signed-in player's, when there is one
};

// The outcome of a sign-in or an account creation: `problem` is empty on success and otherwise
// says, for the player, what went wrong.
struct PortalSignInResult {
  std::string token;
  std::string name;
  std::string problem;
};

}  // namespace murk
