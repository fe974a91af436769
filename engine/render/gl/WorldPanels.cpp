/*
 * Paints panels into render targets of their own, then draws those pictures as blended quads into
 * the bound frame. BeginPanel comes before Draw, and EndFrame after the frame's last Draw, because
 * both read the painted flag that BeginPanel sets.
 */
#include "engine/render/gl/WorldPanels.h"

#include "engine/render/gl/GlApi.h"

#include "engine/render/gl/RenderTarget.h"
#include "engine/render/gl/Shaders.h"

namespace engine {

WorldPanels::WorldPanels(const Log& log) : program_("panel", shaders::kPanelVertex, shaders::kPanelFragment, log) {
  // Holds no attributes; core profiles still need a vertex array bound for glDrawArrays.
  glGenVertexArrays(1, &emptyVertexArray_);
}

WorldPanels::~WorldPanels() { glDeleteVertexArrays(1, &emptyVertexArray_); }

bool WorldPanels::BeginPanel(const void* key, glm::ivec2 pixels, const glm::mat4& placement, bool overWorld) {
  Panel& panel = panels_[key];
  if (!panel.picture) panel.picture = std::make_unique<RenderTarget>();
  // Failing here leaves a new entry unpainted, so Draw skips it and EndFrame erases it.
  if (!panel.picture->Prepare(pixels, 0)) return false;
  panel.placement = placement;
  panel.overWorld = overWorld;
  panel.painted = true;
  panel.picture->BindForDrawing();
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  return true;
}

void WorldPanels::Draw(const glm::mat4& viewProjection) const {
  if (!program_.ready() || panels_.empty()) return;
  program_.Use();
  program_.Set(program_.Uniform("uPicture"), 0);
  glBindVertexArray(emptyVertexArray_);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Panels are tested against depth but write none, so a clear part of one cannot hide another
  // behind it.
  glDepthMask(GL_FALSE);
  // Read from the front only, as a sign is.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // the canvas left its colours weighed by alpha
  const int placement = program_.Uniform("uPlacement");
  for (const bool overWorld : {false, true}) {
    if (overWorld) glDisable(GL_DEPTH_TEST);
    for (const auto& [key, panel] : panels_) {
      if (!panel.painted || panel.overWorld != overWorld) continue;
      panel.picture->BindTexture(0);
      program_.Set(placement, viewProjection * panel.placement);
      glDrawArrays(GL_TRIANGLES, 0, 6);
    }
  }
  glEnable(GL_DEPTH_TEST);
  // With depth writes left off, a later depth clear would do nothing.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

void WorldPanels::EndFrame() {
  // Erasing must precede the reset below, or every panel would be dropped.
  std::erase_if(panels_, [](const auto& entry) { return !entry.second.painted; });
  for (auto& [key, panel] : panels_) panel.painted = false;
}

}  // namespace engine
