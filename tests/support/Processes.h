#pragma once

#include <string>

namespace murk::testing {

// Runs a shell command; its standard output, and its exit code in `exitCode` (-1 when it did not exit).
std::string CaptureOutput(const std::string& command, int& exitCode);

}  // namespace murk::testing
