#include "engine/window/RendererName.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace {

// WebGL's own renderer name is the same for every machine ("WebKit WebGL"); the debug extension, where
// the browser offers it, gives the driver's, which says whether a graphics card draws. The caller frees it.
EM_JS(char*, murk_renderer_name, (), {
  let name = "";
  try {
    const gl = GLctx;
    const names = gl.getExtension("WEBGL_debug_renderer_info");
    name = names ? gl.getParameter(names.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER);
  } catch (e) {
  }
  name = String(name || "?");
  const size = lengthBytesUTF8(name) + 1;
  const copy = _malloc(size);
  stringToUTF8(name, copy, size);
  return copy;
});

}  // namespace

namespace engine {

std::string RendererName() {
  const std::unique_ptr<char, decltype(&std::free)> name(murk_renderer_name(), &std::free);
  return name.get();
}

}  // namespace engine
