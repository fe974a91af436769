/*
 * Reads the renderer string of the current OpenGL context, replacing null with "?".
 */
#include "engine/window/RendererName.h"

#include "engine/render/gl/GlApi.h"

namespace engine {

std::string RendererName() {
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return renderer ? renderer : "?";
}

}  // namespace engine
