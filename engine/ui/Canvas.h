#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/assets/Picture.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextAlign.h"

namespace engine {

class RawImage;

enum class TextFace { Regular, Bold, Mono };

struct TextStyle {
  float size = 24;  // pixels
  glm::vec4 colour{1};
  TextAlign align = TextAlign::Center;
  TextFace face = TextFace::Regular;
  bool shadow = true;
  bool wrap = true;  // break lines at the box's width
};

// What on-screen drawing needs from a renderer. Boxes are in pixels, origin at the bottom left;
// later calls draw over earlier ones.
class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual glm::vec2 size() const = 0;
  virtual void Fill(const ScreenBox& box, glm::vec4 colour) = 0;
  // A solid disc, or a ring `ringWidth` pixels wide.
  virtual void Disc(glm::vec2 centre, float radius, glm::vec4 colour, float ringWidth = 0) = 0;
  // A solid triangle through three points.
  virtual void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 colour) = 0;
  // The picture stretched over the box; `fillAmount` shows only its left part.
  virtual void DrawPicture(const ScreenBox& box, const Picture& picture, glm::vec4 tint, float fillAmount = 1) = 0;
  virtual void DrawRaw(const ScreenBox& box, const RawImage& image) = 0;
  // Text inside the box, centred from top to bottom.
  virtual void Text(const ScreenBox& box, std::string_view text, const TextStyle& style) = 0;
  // Width and height of one line of text.
  virtual glm::vec2 MeasureText(std::string_view text, const TextStyle& style) = 0;

  void Outline(const ScreenBox& box, float width, glm::vec4 colour);
};

}  // namespace engine
