#pragma once

#include "engine/render/MeshData.h"

namespace murk {

// The deaf mode's guide figure, in the template's own space: the floor 0.9 below the origin, facing
// -Z. A hooded, robed shape with no face, one long arm pointing the way and a lantern in the other
// hand, so it shows from afar in the dark and reads as nothing like the creature.
engine::MeshData GuideFigure();

}  // namespace murk
