#pragma once

#include "engine/render/MeshData.h"

namespace murk {

// Specks of dust hanging in the air of the menu's backdrop: a fixed scatter of tiny self-lit boxes
// filling the box from -1.5 to 1.5 across, -0.75 to 0.75 up, in the owner's own space, and clear
// of the owner's origin (where the menu's camera looks out from).
engine::MeshData DustMotes();

}  // namespace murk
