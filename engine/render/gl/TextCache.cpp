/*
 * Draws strings with SDL_ttf into textures and keeps each under a key of face, size, wrap width
 * and text, so a repeated request costs a map lookup. Get takes its font from FontFor, which keeps
 * fonts as long as the cache lives, and stamps the entry with the current frame number. EndFrame
 * advances that number and frees entries whose stamp is too old, so a pointer from Get should be
 * asked for again each frame rather than kept.
 */
#include "engine/render/gl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

struct TextCache::Font {
  TTF_Font* font = nullptr;
  ~Font() {
    if (font) TTF_CloseFont(font);
  }
};

TextCache::TextCache(FontFiles files, const Log& log) : files_(std::move(files)), log_(log) {
  ready_ = TTF_Init() == 0;
  if (!ready_) log_.Error(std::string("ui: text cannot be drawn: ") + TTF_GetError());
}

TextCache::~TextCache() {
  // Fonts have to be closed before TTF_Quit, but members are destroyed only after this body, so
  // they are cleared by hand.
  entries_.clear();
  fonts_.clear();
  if (ready_) TTF_Quit();
}

TextCache::Font* TextCache::FontFor(TextFace face, int pixelSize) {
  if (!ready_) return nullptr;
  // Sizes outside the range share the font at its edge: 3 and 6 both open size 6.
  pixelSize = std::clamp(pixelSize, 6, 256);
  const auto key = std::make_pair(static_cast<int>(face), pixelSize);
  auto found = fonts_.find(key);
  if (found == fonts_.end()) {
    const std::filesystem::path& file = face == TextFace::Bold ? files_.bold : face == TextFace::Mono ? files_.mono : files_.regular;
    auto font = std::make_unique<Font>();
    font->font = TTF_OpenFont(file.string().c_str(), pixelSize);
    if (!font->font) log_.Error("ui: cannot open the font " + file.string() + ": " + TTF_GetError());
    // A font that failed to open is stored too, which keeps later requests from trying and logging
    // again.
    found = fonts_.emplace(key, std::move(font)).first;
  }
  return found->second->font ? found->second.get() : nullptr;
}

const GpuTexture* TextCache::Get(std::string_view text, TextFace face, int pixelSize, int wrapWidth) {
  if (text.empty()) return nullptr;
  // The text comes last, so a bar inside it cannot be mistaken for a separator.
  std::string key = std::to_string(static_cast<int>(face)) + "|" + std::to_string(pixelSize) + "|" +
                    std::to_string(wrapWidth) + "|" + std::string(text);
  auto found = entries_.find(key);
  if (found == entries_.end()) {
    Font* font = FontFor(face, pixelSize);
    std::unique_ptr<GpuTexture> texture;
    if (font) {
      // A string_view need not end in a zero byte, which SDL_ttf relies on, hence the copy.
      const std::string line(text);
      SDL_Surface* drawn = TTF_RenderUTF8_Blended_Wrapped(font->font, line.c_str(), SDL_Color{255, 255, 255, 255},
                                                          static_cast<Uint32>(std::max(wrapWidth, 0)));
      SDL_Surface* rgba = drawn ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
      if (rgba) {
        // Surface rows may be padded, with pitch above w * 4, so they are copied one by one into a
        // tight block.
        std::vector<unsigned char> rows(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
        for (int row = 0; row < rgba->h; ++row)
          std::memcpy(rows.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(rgba->w) * 4,
                      static_cast<const unsigned char*>(rgba->pixels) + static_cast<std::ptrdiff_t>(row) * rgba->pitch,
                      static_cast<std::size_t>(rgba->w) * 4);
        texture = std::make_unique<GpuTexture>(rgba->w, rgba->h, rows.data());
      }
      if (rgba) SDL_FreeSurface(rgba);
      if (drawn) SDL_FreeSurface(drawn);
    }
    // A failed drawing is kept as a null texture, so it is not tried again while the entry lasts.
    found = entries_.emplace(std::move(key), Entry{std::move(texture), frame_}).first;
  }
  found->second.lastUsed = frame_;
  return found->second.texture.get();
}

glm::ivec2 TextCache::Measure(std::string_view text, TextFace face, int pixelSize) {
  Font* font = FontFor(face, pixelSize);
  glm::ivec2 size(0);
  if (!font || text.empty()) return size;
  // No wrap width is passed on, so the size is that of the text as a single line.
  const std::string line(text);
  TTF_SizeUTF8(font->font, line.c_str(), &size.x, &size.y);
  return size;
}

void TextCache::EndFrame() {
  constexpr long kKeptFrames = 90;
  ++frame_;
  // Text last used in frame 10 stays when frame_ becomes 100 (90 is not above 90) and goes at 101.
  std::erase_if(entries_, [&](const auto& entry) { return frame_ - entry.second.lastUsed > kKeptFrames; });
}

}  // namespace engine
