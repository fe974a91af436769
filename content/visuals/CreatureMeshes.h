#pragma once

#include "engine/render/MeshData.h"

namespace murk {

// The creature's two figures, in the template's own space: the floor 1.5 below the origin, the front
// turned to +Z (a creature takes the orientation of the player looking at it, so +Z is the side the
// player sees). Each has a second face on its back, so whichever way one stands, it stares.
engine::MeshData TallCreature();
engine::MeshData HunchedCreature();

}  // namespace murk
