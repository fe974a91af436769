// What the window module offers the executable (see engine/core/SharedModule.h).
#include "app/window/PlayInWindow.h"

extern "C" const decltype(&murk::PlayInWindow) murk_PlayInWindow = &murk::PlayInWindow;
