#pragma once

#include "engine/render/MeshData.h"

namespace murk {

// The creature's two shapes, in the template's own space: the face at the origin, the floor 1.5
// below, looking along -Z. Both have a second face on the back of the head, so whichever way one
// stands, it stares at the player.
engine::MeshData TallCreature();
engine::MeshData HunchedCreature();

}  // namespace murk
