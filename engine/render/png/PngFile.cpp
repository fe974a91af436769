/*
 * Moves pictures between PNG files and RGBA bytes by way of SDL surfaces. Failures show in the
 * return value, with the reason in `problem`, which success leaves untouched.
 */
#include "engine/render/png/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {
namespace {

// Any surface to RGBA bytes in memory order, rows from the top.
std::optional<TextureData> FromSurface(SDL_Surface* surface, std::string& problem) {
  if (!surface) {
    problem = IMG_GetError();
    return std::nullopt;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  // The passed surface is owned here and freed before the check, so both outcomes release it.
  SDL_FreeSurface(surface);
  if (!rgba) {
    problem = SDL_GetError();
    return std::nullopt;
  }
  TextureData picture(rgba->w, rgba->h, false);
  // Rows are copied singly because pitch may exceed the pixel bytes: 3 pixels take 12 bytes, yet a
  // row may span 16.
  for (int row = 0; row < rgba->h; ++row)
    std::memcpy(picture.rgba.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(rgba->w) * 4,
                static_cast<const unsigned char*>(rgba->pixels) + static_cast<std::ptrdiff_t>(row) * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  SDL_FreeSurface(rgba);
  return picture;
}

}  // namespace

bool WritePng(const std::filesystem::path& path, const TextureData& picture, std::string& problem) {
  if (picture.empty()) {
    problem = "the picture is empty";
    return false;
  }
  // The surface borrows the picture's pixels, so freeing it leaves them alone; saving only reads
  // them, which makes the const_cast harmless.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.rgba.data()), picture.width,
                                                            picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    problem = SDL_GetError();
    return false;
  }
  const bool saved = IMG_SavePNG(surface, path.string().c_str()) == 0;
  if (!saved) problem = IMG_GetError();
  SDL_FreeSurface(surface);
  return saved;
}

std::optional<TextureData> ReadPng(const std::filesystem::path& path, std::string& problem) {
  return FromSurface(IMG_Load(path.string().c_str()), problem);
}

}  // namespace engine
