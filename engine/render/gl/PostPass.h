#pragma once

#include <glm/glm.hpp>

#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/ScreenTreatment.h"

namespace engine {

class Log;
class PostEffect;
class RenderTarget;

// Puts a world drawn off-screen on the screen at the screen's size: through the after-treatment
// while a PostEffect is live, else as it is, its edges smoothed if asked; or, for a world drawn
// straight to the screen, fills what it left undrawn. The programs are variants by detail, wavering,
// smoothing and whether the world has the screen's size, each built on first use, so each frame runs
// only the work it shows.
class PostPass {
 public:
  static constexpr int kDetailLevels = 3;

  explicit PostPass(const Log& log);
  ~PostPass();
  PostPass(const PostPass&) = delete;
  PostPass& operator=(const PostPass&) = delete;
  bool ready() const { return ready_; }

  // Into the bound frame of `screen` pixels; `effect` null for none (the treatment then off).
  // `smoothEdges` applies to a world of the screen's size, without the wavering.
  void Draw(const RenderTarget& world, glm::ivec2 screen, const PostEffect* effect, const ScreenTreatment& treatment,
            double seconds, bool smoothEdges);
  // Over the pixels of the bound frame still at the far depth: `colour`, treated.
  void DrawBackdrop(glm::vec3 colour, const ScreenTreatment& treatment);
  // Whether DrawBackdrop can draw, its program built if need be.
  bool BackdropReady(const ScreenTreatment& treatment) { return BackdropFor(treatment).ready(); }

 private:
  struct Variant {
    GlProgram program;
    bool made = false;
  };
  const GlProgram& Made(Variant& variant, const char* name, const char* fragment, const std::string& defines);
  const GlProgram& ProgramFor(const PostEffect* effect, const ScreenTreatment& treatment, bool sameSize, bool smooth);
  const GlProgram& BackdropFor(const ScreenTreatment& treatment);
  void DrawScreenTriangle() const;

  const Log& log_;
  // By what is read: 0 filtered, 1 at the screen's size, 2 that with the edges smoothed.
  static constexpr int kReads = 3;
  Variant copies_[2][kReads];                     // [lifted][read]
  Variant effects_[kDetailLevels][2][kReads][2];  // [detail][wavering][read][lifted]
  Variant backdrops_[ScreenTreatment::kVariants];  // by treatment
  unsigned emptyVertexArray_ = 0;
  bool ready_ = false;
};

}  // namespace engine
