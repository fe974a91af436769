#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace portal {

// The game's own verifier: `EXECUTABLE --verify FILE` plays a replay headless and prints one JSON line
// with the outcome it reached (docs/REPLAY.md).
struct VerifierSettings {
  std::string executable;     // empty: no verifier on this server
  int seconds = 30;           // wall clock, and the same of processor time
  int memoryMegabytes = 1024; // its address space; 0 leaves it unbounded (sanitizer builds map far more)
};

struct VerifierReport {
  bool ran = false;     // it ended by itself and printed its JSON line
  std::string failure;  // why it did not, for the refusal's reason
  nlohmann::json line;  // what it printed
};

// Runs the verifier on the replay in a process of its own: a fresh private folder as its home and
// temporary folder, nothing of this process's environment, no network where the system lets a
// process give its network up, and the settings' limits. Never throws for what the replay does.
VerifierReport RunVerifier(const VerifierSettings& settings, std::string_view replay);

}  // namespace portal
