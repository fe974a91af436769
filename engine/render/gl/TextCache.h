#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/gl/GpuTexture.h"
#include "engine/ui/Canvas.h"

namespace engine {

class Log;

struct FontFiles {
  std::filesystem::path regular;
  std::filesystem::path bold;
  std::filesystem::path mono;
};

// Text turned into textures through SDL_ttf and kept while it is drawn; text not drawn for a while
// is let go. A font that cannot be opened is reported once and its text is not drawn.
class TextCache {
 public:
  TextCache(FontFiles files, const Log& log);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // White text on clear, broken at `wrapWidth` pixels (0: at newlines only); null for empty text.
  const GpuTexture* Get(std::string_view text, TextFace face, int pixelSize, int wrapWidth);
  glm::ivec2 Measure(std::string_view text, TextFace face, int pixelSize);
  // Lets go of text unused for some frames.
  void EndFrame();

 private:
  struct Font;
  struct Entry {
    std::unique_ptr<GpuTexture> texture;
    long lastUsed = 0;
  };
  Font* FontFor(TextFace face, int pixelSize);

  FontFiles files_;
  const Log& log_;
  bool ready_ = false;
  std::map<std::pair<int, int>, std::unique_ptr<Font>> fonts_;
  std::map<std::string, Entry, std::less<>> entries_;
  long frame_ = 0;
};

}  // namespace engine
