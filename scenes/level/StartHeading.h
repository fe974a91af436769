#pragma once

#include "scenes/level/Level.h"

namespace murk {

// The heading (a Placement's yaw) that looks down the longest straight run of open cells from
// `start`, of the four along the grid, so a run starts facing into the maze and not a near wall.
// The start's own heading, taken to the nearest of the four, wins a tie.
float HeadingIntoTheMaze(const LevelGrid& grid, const Placement& start);

}  // namespace murk
