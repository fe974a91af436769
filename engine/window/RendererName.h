#pragma once

#include <string>

namespace engine {

// The name of what draws the current context's pictures (a graphics card's driver, a software
// rasteriser): the driver's own where the build's graphics API hides it. "?" when none is given.
std::string RendererName();

}  // namespace engine
