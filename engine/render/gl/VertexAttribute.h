#pragma once

#include <cstddef>

namespace engine {

// Feeds vertex attribute `index` of the bound vertex array from `size` floats found `offset` bytes
// into each `stride`-byte vertex of the bound buffer.
void FloatAttribute(unsigned index, int size, std::size_t stride, std::size_t offset);

}  // namespace engine
