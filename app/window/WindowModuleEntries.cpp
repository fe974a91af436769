// What the window module offers the executable (see engine/core/SharedModule.h).
#include "app/window/PlayInWindow.h"
#include "platform/vr/SensorDevices.h"

extern "C" const decltype(&murk::PlayInWindow) murk_PlayInWindow = &murk::PlayInWindow;
extern "C" const decltype(&murk::OpenSensorDevices) murk_OpenSensorDevices = &murk::OpenSensorDevices;
