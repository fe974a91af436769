#pragma once

#include <string>

#include <glm/glm.hpp>

namespace engine {

class GlProgram;
class PostEffect;

// The after-treatment's settings for one frame of one view, for the programs that give it
// (shaders::kTreatment). Off, the programs leave their colours as they are but for the lift.
struct ScreenTreatment {
  bool on = false;
  float lift = 0;  // the player's brightness less 1, on or off: every colour c becomes c^(1 / (1 + lift))
  int detail = 0;  // 0 grain and rim, 1 adds the grade and scan lines (2 also fringes: the screen pass)
  float grain = 0;
  float vignette = 0;
  glm::ivec2 grainShift{0};
  glm::ivec4 viewport{0};  // the view's place on the screen, in pixels: x, y, width, height

  // The variant a program is built as: 0 off, else 1 + detail; and kLifted more when lifted, so a
  // picture at the brightness as drawn skips the per-pixel power altogether.
  int variant() const { return (on ? 1 + detail : 0) + (lifted() ? kLifted : 0); }
  bool lifted() const { return lift != 0; }
  // The "#define" lines a program of `variant` is built with.
  static std::string Defines(int variant);
  // Sets the program's treatment uniforms.
  void Apply(const GlProgram& program) const;

  static constexpr int kLifted = 4;
  static constexpr int kVariants = 2 * kLifted;
};

// The treatment `effect` (null: none) gives a view at `detail` at this moment of the game, lifted to
// `brightness`.
ScreenTreatment TreatmentOf(const PostEffect* effect, int detail, glm::ivec4 viewport, double seconds,
                            float brightness = 1);

}  // namespace engine
