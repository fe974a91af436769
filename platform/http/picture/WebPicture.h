#pragma once

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>

#include "engine/assets/TextureData.h"

namespace murk {

// What decoding one picture may cost.
struct PictureBounds {
  int maxSide = 4096;  // pixels across and down, checked from the file's header before its memory is taken
  // A progressive JPEG's scans: each goes over the whole picture again, so this and the side bound the work.
  int maxScans = 64;
  // Once set (the game is quitting), the decode gives up within a row of blocks.
  const std::atomic<bool>* stop = nullptr;
};

// Decodes a downloaded picture: PNG or JPEG only, within `bounds`. Anything else, and any fault the
// decoder meets (a truncated or damaged file included), gives no picture and says why in `problem`.
// Safe on any thread; slow for big pictures, so the main thread never calls it.
std::optional<engine::TextureData> DecodeWebPicture(const unsigned char* bytes, std::size_t size,
                                                    const PictureBounds& bounds, std::string& problem);

}  // namespace murk
