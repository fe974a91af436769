#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "scenes/level/LevelGrid.h"

namespace murk {

// An axis-aligned box in world units: what the level's static geometry is made of.
struct Box {
  glm::vec3 center{0};
  glm::vec3 halfExtents{0};
};

// A place on the floor and a heading: yaw 0 faces -Z, positive yaw turns left (about +Y).
struct Placement {
  glm::vec3 position{0};
  float yawDegrees = 0;

  glm::quat rotation() const { return glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)); }
};

// Where the exit may stand, and the guide figures that stand around it while it stands elsewhere.
struct ExitPlace {
  int number = 0;  // 1..N, as written in the level
  Placement placement;
  std::vector<Placement> guides;
};

struct Light {
  glm::vec3 position{0};
  glm::vec3 colour{1};   // each channel 0..1
  float intensity = 1;
  float range = 8;       // metres
  float flicker = 0;     // 0 steady .. 1 dips to dark
};

// A maze level as loaded from its text: the map, the geometry made from it, and the places the
// run needs. Pure data; the scene builder turns it into objects and physics bodies.
struct Level {
  LevelGrid grid;
  float floorHeight = 0;
  float ceilingHeight = 3;
  std::vector<Box> walls;  // disjoint, together exactly the wall cells
  Box floorSlab;           // top face at floorHeight, under the whole map
  Box ceilingSlab;         // bottom face at ceilingHeight, over the whole map
  Placement start;
  std::vector<Placement> creatureSpawns;
  std::vector<ExitPlace> exits;  // exits[i].number == i + 1
  std::vector<Light> lights;
};

}  // namespace murk
