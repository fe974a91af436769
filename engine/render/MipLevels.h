#pragma once

#include <vector>

#include "engine/assets/TextureData.h"

namespace engine {

// The smaller pictures a repeating texture is sampled from at a distance: each level half the one
// above it in both directions (never below 1), down to 1x1, every texel the plain average of the
// texels it covers. Made on the CPU, the GPU driver has no mipmap pass to build and run for it.
std::vector<TextureData> MipLevels(const TextureData& picture);

}  // namespace engine
