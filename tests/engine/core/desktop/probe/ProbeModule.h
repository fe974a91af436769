#pragma once

#include "engine/core/SharedModule.h"

// The table of the small modules the tests build to try the loader with (murkhalls-*_probe.so).
struct ProbeModule {
  static constexpr std::uint32_t kVersion = 2;
  engine::ModuleTableHeader header;
  int (*answer)();
};
