/*
 * Enables one float attribute and ties it to the buffer bound at the call; binding another buffer
 * later changes nothing.
 */
#include "engine/render/gl/VertexAttribute.h"

#include "engine/render/gl/GlApi.h"

namespace engine {

void FloatAttribute(unsigned index, int size, std::size_t stride, std::size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                        reinterpret_cast<const void*>(offset));
}

}  // namespace engine
