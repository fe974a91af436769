#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GpuTexture.h"
#include "engine/render/gl/TextCache.h"
#include "engine/ui/Canvas.h"

namespace engine {

class Log;
class RenderContent;

// The canvas on OpenGL: quads batched per texture, drawn over the frame with blending.
class GlCanvas : public Canvas {
 public:
  GlCanvas(RenderContent& content, const Log& log, FontFiles fonts);
  ~GlCanvas() override;
  bool ready() const { return program_.ready(); }

  void Begin(glm::ivec2 screen);
  // A canvas of `size` pixels drawn where `placement` puts the screen's square from -1 to 1, into
  // the viewport bound now.
  void BeginPlaced(glm::ivec2 size, const glm::mat4& placement);
  void End();

  glm::vec2 size() const override { return screen_; }
  void Fill(const ScreenBox& box, glm::vec4 colour) override;
  void Disc(glm::vec2 centre, float radius, glm::vec4 colour, float ringWidth) override;
  void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 colour) override;
  void DrawPicture(const ScreenBox& box, const Picture& picture, glm::vec4 tint, float fillAmount) override;
  void DrawRaw(const ScreenBox& box, const RawImage& image) override;
  void Text(const ScreenBox& box, std::string_view text, const TextStyle& style) override;
  glm::vec2 MeasureText(std::string_view text, const TextStyle& style) override;

 private:
  struct CanvasVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 colour;
    glm::vec2 shape;  // x: 1 for a disc; y: a ring's inner radius as a share of the outer
  };
  void Quad(const ScreenBox& box, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 colour, glm::vec2 shape,
            const GpuTexture& texture);
  void Flush();
  void Prepare(glm::ivec2 size, const glm::mat4& placement);
  const GpuTexture* PictureTexture(const std::string& name);

  RenderContent& content_;
  const Log& log_;
  GlProgram program_;
  unsigned vertexArray_ = 0;
  unsigned vertexBuffer_ = 0;
  std::vector<CanvasVertex> batch_;
  const GpuTexture* batchTexture_ = nullptr;
  std::unique_ptr<GpuTexture> white_;
  std::map<std::string, std::unique_ptr<GpuTexture>, std::less<>> pictures_;
  // Uploaded raw pictures by their pixels; a texture goes once its pixels are no longer held.
  struct RawTexture {
    std::weak_ptr<const TextureData> pixels;
    std::unique_ptr<GpuTexture> texture;
  };
  std::map<const TextureData*, RawTexture> rawPictures_;
  std::set<std::string, std::less<>> reported_;
  TextCache text_;
  glm::vec2 screen_{1};
};

}  // namespace engine
