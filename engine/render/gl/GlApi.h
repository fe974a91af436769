#pragma once

// The one place that picks how OpenGL is reached: libepoxy's loader on the desktop, the browser's
// WebGL 2 (OpenGL ES 3.0) in the web build. Include this, never a GL header directly.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine {

// Desktop OpenGL (3.3 core) rather than OpenGL ES 3.0: decides the shaders' version line.
inline bool IsDesktopGl() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  return epoxy_is_desktop_gl();
#endif
}

}  // namespace engine
