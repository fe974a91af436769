/*
 * Hands each line to the sink if one is set, else to the standard error.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

void Log::Write(LogLevel level, std::string_view line) const {
  if (sink_) {
    sink_(level, line);
    return;
  }
  // The precision bounds the read, as a string_view needs no terminator.
  std::fprintf(stderr, "%s: %.*s\n", level == LogLevel::Error ? "error" : "log", static_cast<int>(line.size()),
               line.data());
}

}  // namespace engine
