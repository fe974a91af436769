#pragma once

#include <string>

namespace murk {

// Tells this build of the running program from any other, cheaply: the identity, size and
// modification time of its executable. Empty when they cannot be read.
std::string BuildFingerprint();

}  // namespace murk
