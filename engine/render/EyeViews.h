#pragma once

#include <array>
#include <optional>

#include <glm/glm.hpp>

#include "engine/render/RenderView.h"

namespace engine {

class Scene;

// The two views of a headset: the main camera's, as if it had one eye's viewport, and the left and
// right eyes', half the eye distance either side of it along its right, over the left and right
// halves of the frame.
struct EyeViews {
  RenderView centre;
  std::array<RenderView, 2> eyes;  // left, right
};

std::optional<EyeViews> HeadsetViews(const Scene& scene, glm::ivec2 frame, float eyeDistance);

// Where a picture of `aspect` (width / height) stands so that it is seen straight ahead of the
// centre view, `distance` ahead, covering `span` of the view's height: a unit square's placement.
glm::mat4 HeadLockedPlacement(const RenderView& centre, float distance, float span, float aspect);

}  // namespace engine
