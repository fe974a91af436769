#pragma once

#include "engine/render/MeshData.h"

namespace murk {

// The exit's two shapes, in the template's own space: the floor 0.9 below the origin, the opening
// across X and lit from within, a green sign above. Their uvs point into ExitAtlas().
engine::MeshData DoorwayExit();
engine::MeshData ArchExit();

}  // namespace murk
