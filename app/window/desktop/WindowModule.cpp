// What the window module offers the executable (see engine/core/SharedModule.h).
#include "app/window/desktop/WindowModule.h"

extern "C" const murk::WindowModule murk_window_module = {
    .header = engine::HeaderOf<murk::WindowModule>(),
    .playInWindow = &murk::PlayInWindow,
    .openSensorDevices = &murk::OpenSensorDevices,
};
