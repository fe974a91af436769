#pragma once

#include "engine/render/MeshData.h"

namespace murk {

// The deaf mode's guide figure, in the template's own space: the floor 0.9 below the origin, facing
// -Z. A hooded, robed shape with no face, one long arm pointing the way and a lantern in the other
// hand, so it shows from afar in the dark and reads as nothing like the creature.
engine::MeshData GuideFigure();
// Where the lantern's glass hangs, in the same space.
inline constexpr glm::vec3 kGuideLantern{-0.3f, -0.45f, -0.12f};

}  // namespace murk
