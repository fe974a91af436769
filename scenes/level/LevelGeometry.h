#pragma once

#include <vector>

#include "scenes/level/Level.h"
#include "scenes/level/LevelGrid.h"

namespace murk {

// The wall cells merged into few disjoint boxes from floor to ceiling: each box becomes one
// static physics body, so fewer is cheaper. Together they cover exactly the wall cells.
std::vector<Box> MergeWalls(const LevelGrid& grid, float floorHeight, float ceilingHeight);

// Slabs over the whole map: the floor's top face at floorHeight, the ceiling's bottom face at ceilingHeight.
Box FloorSlab(const LevelGrid& grid, float floorHeight);
Box CeilingSlab(const LevelGrid& grid, float ceilingHeight);

}  // namespace murk
