#pragma once

#include "engine/scene/Part.h"

namespace engine {

// The screen's after-treatment, drawn exactly while this part is live: film grain, a dark rim and
// colour fringes, plus a wavering the game may raise (a guide figure close by, say).
class PostEffect : public Cloneable<PostEffect> {
 public:
  float grain = 0.07f;        // strength of the moving noise
  float vignette = 0.55f;     // how dark the rim goes
  float aberration = 0.0025f; // colour fringe spread, as a share of the screen
  float distortion = 0;       // 0 still .. 1 strong wavering
  float strength = 1;         // all four are drawn at this share of themselves (0 .. 1)

  std::string_view kind() const override { return "PostEffect"; }
  void Describe(StateWriter& out) const override {
    out.Field("distortion", distortion);
    out.Field("strength", strength);
  }
};

}  // namespace engine
