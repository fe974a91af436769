/*
 * Turns fills, discs, triangles, pictures and text into coloured, textured triangles and draws
 * them over what the framebuffer already holds. Drawing calls append vertices to one batch, which
 * is sent when a shape needs another texture or when the frame ends, so shapes are painted in call
 * order. Begin or BeginPlaced comes first, as it sets the blending, program and uniforms the batch
 * relies on; End comes last and sends the remainder. Plain shapes share one white texture, so a
 * run of them stays in a single draw.
 */
#include "engine/render/gl/GlCanvas.h"

#include "engine/render/gl/GlApi.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/render/RenderContent.h"
#include "engine/render/gl/Shaders.h"
#include "engine/render/gl/VertexAttribute.h"
#include "engine/ui/RawImage.h"

namespace engine {
GlCanvas::GlCanvas(RenderContent& content, const Log& log, FontFiles fonts)
    : content_(content), log_(log), program_("canvas", shaders::kCanvasVertex, shaders::kCanvasFragment, log),
      text_(std::move(fonts), log) {
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  const auto attribute = [](unsigned index, int size, std::size_t offset) {
    FloatAttribute(index, size, sizeof(CanvasVertex), offset);
  };
  // The indices must match the inputs of the canvas vertex shader.
  attribute(0, 2, offsetof(CanvasVertex, position));
  attribute(1, 2, offsetof(CanvasVertex, uv));
  attribute(2, 4, offsetof(CanvasVertex, colour));
  attribute(3, 2, offsetof(CanvasVertex, shape));
  glBindVertexArray(0);
  // One opaque white pixel, bound for shapes without a picture so they use the same program and
  // batch as pictures.
  TextureData white(1, 1, false);
  white.Set(0, 0, glm::vec4(1));
  white_ = std::make_unique<GpuTexture>(white);
}

GlCanvas::~GlCanvas() {
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void GlCanvas::Begin(glm::ivec2 screen) {
  glViewport(0, 0, screen.x, screen.y);
  Prepare(screen, glm::mat4(1));
}

void GlCanvas::BeginPlaced(glm::ivec2 size, const glm::mat4& placement) { Prepare(size, placement); }

void GlCanvas::Prepare(glm::ivec2 size, const glm::mat4& placement) {
  // At least 1 by 1, so a 0 by 0 window never gives the shader a zero size.
  screen_ = glm::vec2(glm::max(size, glm::ivec2(1)));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage builds up in the target: 0.5 drawn over 0.5 gives
  // 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would leave it at 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  program_.Set(program_.Uniform("uScreen"), screen_);
  program_.Set(program_.Uniform("uPlacement"), placement);
  program_.Set(program_.Uniform("uTexture"), 0);
}

void GlCanvas::End() {
  // Sent before the text cache ends its frame, as the waiting batch may point at a texture that
  // cache owns.
  Flush();
  glDisable(GL_BLEND);
  text_.EndFrame();
}

void GlCanvas::Flush() {
  if (batch_.empty() || !batchTexture_) return;
  batchTexture_->Bind(0);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // Fresh storage on each flush lets the batch be of any size and spares the driver from waiting
  // for the previous draw.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(CanvasVertex)), batch_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
  glBindVertexArray(0);
  batch_.clear();
}

void GlCanvas::Quad(const ScreenBox& box, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 colour, glm::vec2 shape,
                    const GpuTexture& texture) {
  // Tested before the texture, so an invisible or empty box does not split the batch.
  if (colour.a <= 0 || box.max.x <= box.min.x || box.max.y <= box.min.y) return;
  if (batchTexture_ != &texture) {
    Flush();
    batchTexture_ = &texture;
  }
  // uv v grows downwards in pictures, y grows upwards on screen.
  const CanvasVertex bottomLeft{box.min, {uvMin.x, uvMax.y}, colour, shape};
  const CanvasVertex bottomRight{{box.max.x, box.min.y}, uvMax, colour, shape};
  const CanvasVertex topRight{box.max, {uvMax.x, uvMin.y}, colour, shape};
  const CanvasVertex topLeft{{box.min.x, box.max.y}, uvMin, colour, shape};
  // Two triangles sharing the diagonal from bottom left to top right, written out as six vertices
  // because the batch is drawn without indices.
  batch_.insert(batch_.end(), {bottomLeft, bottomRight, topRight, bottomLeft, topRight, topLeft});
}

void GlCanvas::Fill(const ScreenBox& box, glm::vec4 colour) { Quad(box, {0, 0}, {1, 1}, colour, {0, 0}, *white_); }

void GlCanvas::Disc(glm::vec2 centre, float radius, glm::vec4 colour, float ringWidth) {
  if (radius <= 0) return;
  // The ring's inner edge as a share of the radius: radius 10 with ring width 2 gives 0.8. A width
  // of 0, or one beyond the radius, gives 0, a full disc.
  const float inner = ringWidth > 0 ? std::clamp(1 - ringWidth / radius, 0.0f, 1.0f) : 0.0f;
  Quad({centre - radius, centre + radius}, {0, 0}, {1, 1}, colour, {1, inner}, *white_);
}

void GlCanvas::Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 colour) {
  if (colour.a <= 0) return;
  // Does not go through Quad, so it makes the same texture switch itself before adding vertices.
  if (batchTexture_ != white_.get()) {
    Flush();
    batchTexture_ = white_.get();
  }
  batch_.insert(batch_.end(), {CanvasVertex{a, {0, 0}, colour, {0, 0}}, CanvasVertex{b, {0, 0}, colour, {0, 0}},
                               CanvasVertex{c, {0, 0}, colour, {0, 0}}});
}

// Uploads a picture on first use and keeps it as long as the canvas. A missing or empty one is
// kept as null, so the content is asked just once for each name.
const GpuTexture* GlCanvas::PictureTexture(const std::string& name) {
  auto found = pictures_.find(name);
  if (found == pictures_.end()) {
    std::optional<TextureData> picture = content_.Picture(name);
    if ((!picture || picture->empty()) && reported_.insert(name).second)
      log_.Error("ui: no picture named \"" + name + "\"");
    found = pictures_.emplace(name, picture && !picture->empty() ? std::make_unique<GpuTexture>(*picture) : nullptr).first;
  }
  return found->second.get();
}

void GlCanvas::DrawPicture(const ScreenBox& box, const Picture& picture, glm::vec4 tint, float fillAmount) {
  const GpuTexture* texture = PictureTexture(picture.name);
  if (!texture || fillAmount <= 0) return;
  ScreenBox shown = box;
  // Box and uv are cut by the same share, so the picture is cropped, not squeezed: a 200 wide box
  // at 0.25 shows the left quarter of the picture, 50 wide.
  shown.max.x = box.min.x + box.size().x * fillAmount;
  Quad(shown, {0, 0}, {fillAmount, 1}, tint, {0, 0}, *texture);
}

void GlCanvas::DrawRaw(const ScreenBox& box, const RawImage& image) {
  if (!image.pixels || image.pixels->empty()) {
    if (!image.picture.empty()) DrawPicture(box, image.picture, glm::vec4(1), 1);
    return;
  }
  auto found = rawPictures_.find(image.pixels.get());
  // The key is an address, which a new picture may take over once the old one is freed. An expired
  // entry therefore counts as not found, or the old texture would be shown for the new pixels.
  if (found == rawPictures_.end() || found->second.pixels.expired()) {
    std::erase_if(rawPictures_, [](const auto& entry) { return entry.second.pixels.expired(); });
    found = rawPictures_.insert_or_assign(image.pixels.get(), RawTexture{image.pixels, std::make_unique<GpuTexture>(*image.pixels)}).first;
  }
  Quad(box, {0, 0}, {1, 1}, glm::vec4(1), {0, 0}, *found->second.texture);
}

void GlCanvas::Text(const ScreenBox& box, std::string_view text, const TextStyle& style) {
  const int pixels = static_cast<int>(std::lround(style.size));
  const int wrap = style.wrap ? static_cast<int>(std::max(box.size().x, 1.0f)) : 0;
  const GpuTexture* texture = text_.Get(text, style.face, pixels, wrap);
  if (!texture) return;
  const glm::vec2 size(texture->size());
  float left = box.min.x;
  if (style.align == TextAlign::Center) left = box.centre().x - size.x / 2;
  if (style.align == TextAlign::Right) left = box.max.x - size.x;
  // Whole pixels keep the glyphs sharp under linear filtering: a 25 high text centred on 100
  // starts at 88, not 87.5.
  const glm::vec2 corner(std::round(left), std::round(box.centre().y - size.y / 2));
  if (style.shadow) {
    // The shadow falls right and down, by 2 pixels at size 36 and by 1 at size 18 or less. It is
    // drawn first so the text covers it, and its alpha follows the text's so both fade together.
    const float drop = std::max(1.0f, style.size / 18);
    Quad({corner + glm::vec2(drop, -drop), corner + size + glm::vec2(drop, -drop)}, {0, 0}, {1, 1},
         {0, 0, 0, 0.75f * style.colour.a}, {0, 0}, *texture);
  }
  Quad({corner, corner + size}, {0, 0}, {1, 1}, style.colour, {0, 0}, *texture);
}

glm::vec2 GlCanvas::MeasureText(std::string_view text, const TextStyle& style) {
  return glm::vec2(text_.Measure(text, style.face, static_cast<int>(std::lround(style.size))));
}

}  // namespace engine
