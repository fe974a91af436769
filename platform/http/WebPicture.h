#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/render/TextureData.h"

namespace murk {

// Decodes a downloaded picture: PNG or JPEG only, at most `maxSide` pixels wide and high, checked
// from the file's own header before the picture's memory is taken. Anything else, and any fault the
// decoder meets (a truncated or damaged file included), gives no picture and says why in `problem`.
// Safe on any thread; slow for big pictures, so the main thread never calls it.
std::optional<engine::TextureData> DecodeWebPicture(const unsigned char* bytes, std::size_t size, int maxSide,
                                                    std::string& problem);

}  // namespace murk
