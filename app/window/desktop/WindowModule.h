#pragma once

#include "app/window/PlayInWindow.h"
#include "engine/core/SharedModule.h"
#include "platform/vr/SensorDevices.h"

namespace murk {

// What the window module (murkhalls-window.so) hands over to the executable.
struct WindowModule {
  static constexpr std::uint32_t kVersion = 1;  // raise it whenever an entry is added, removed or changed
  engine::ModuleTableHeader header;
  decltype(&PlayInWindow) playInWindow;
  decltype(&OpenSensorDevices) openSensorDevices;
};

}  // namespace murk

extern "C" const murk::WindowModule murk_window_module;
