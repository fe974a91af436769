#pragma once

#include <map>
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/gl/GlProgram.h"

namespace engine {

class Log;
class RenderTarget;

// Pictures standing in the world: each world-space panel is painted into a picture of its own every
// frame and drawn as a square in the views of that frame; a panel not painted in a frame is dropped.
class WorldPanels {
 public:
  explicit WorldPanels(const Log& log);
  ~WorldPanels();
  WorldPanels(const WorldPanels&) = delete;
  WorldPanels& operator=(const WorldPanels&) = delete;
  bool ready() const { return program_.ready(); }

  // Binds the picture of the panel `key`, `pixels` large and cleared to nothing, for painting;
  // `placement` puts a unit square centred on the origin where it stands; `overWorld` draws it over
  // whatever the world put nearer. False when no picture can be made.
  bool BeginPanel(const void* key, glm::ivec2 pixels, const glm::mat4& placement, bool overWorld);
  // The panels painted this frame, depth-tested (then those over the world, untested), as
  // `viewProjection` sees them, into the bound frame.
  void Draw(const glm::mat4& viewProjection) const;
  // Forgets the panels this frame did not paint; the next frame starts unpainted.
  void EndFrame();

 private:
  struct Panel {
    std::unique_ptr<RenderTarget> picture;
    glm::mat4 placement{1};
    bool overWorld = false;
    bool painted = false;
  };
  GlProgram program_;
  unsigned emptyVertexArray_ = 0;
  std::map<const void*, Panel> panels_;
};

}  // namespace engine
