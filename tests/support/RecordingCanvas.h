#pragma once

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"

namespace murk::testing {

// A canvas that keeps what was drawn, in order. Text measures half its size a byte wide and its
// size tall, so layouts that measure come out the same on every machine.
class RecordingCanvas : public engine::Canvas {
 public:
  enum class Kind { Fill, Disc, Triangle, Picture, Raw, Text };
  struct Call {
    Kind kind;
    engine::ScreenBox box;  // a disc: the square around it
    glm::vec4 colour{1};
    std::string text;       // Text: the text; Picture: the picture's name
    float ringWidth = 0;
    float textSize = 0;
    glm::vec2 points[3]{};  // Triangle: its corners
  };

  explicit RecordingCanvas(glm::vec2 size = {1920, 1080}) : size_(size) {}

  glm::vec2 size() const override { return size_; }
  void Fill(const engine::ScreenBox& box, glm::vec4 colour) override { calls.push_back({Kind::Fill, box, colour}); }
  void Disc(glm::vec2 centre, float radius, glm::vec4 colour, float ringWidth) override {
    calls.push_back({Kind::Disc, {centre - radius, centre + radius}, colour, "", ringWidth});
  }
  void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 colour) override {
    Call call{Kind::Triangle, {glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c))}, colour};
    call.points[0] = a;
    call.points[1] = b;
    call.points[2] = c;
    calls.push_back(call);
  }
  void DrawPicture(const engine::ScreenBox& box, const engine::Picture& picture, glm::vec4 tint, float) override {
    calls.push_back({Kind::Picture, box, tint, picture.name});
  }
  void DrawRaw(const engine::ScreenBox& box, const engine::RawImage&) override { calls.push_back({Kind::Raw, box}); }
  void Text(const engine::ScreenBox& box, std::string_view text, const engine::TextStyle& style) override {
    calls.push_back({Kind::Text, box, style.colour, std::string(text), 0, style.size});
  }
  glm::vec2 MeasureText(std::string_view text, const engine::TextStyle& style) override {
    return {static_cast<float>(text.size()) * style.size / 2, style.size};
  }

  std::vector<std::string> texts() const {
    std::vector<std::string> found;
    for (const Call& call : calls)
      if (call.kind == Kind::Text) found.push_back(call.text);
    return found;
  }
  const Call* FindText(const std::string& text) const {
    for (const Call& call : calls)
      if (call.kind == Kind::Text && call.text == text) return &call;
    return nullptr;
  }

  std::vector<Call> calls;

 private:
  glm::vec2 size_;
};

}  // namespace murk::testing
