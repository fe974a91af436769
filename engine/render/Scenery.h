#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/MeshData.h"
#include "engine/render/SightGrid.h"
#include "engine/scene/Part.h"

namespace engine {

// A light fixed in the world; `flicker` 0 burns steady, 1 stutters down to dark now and then.
struct SceneryLight {
  glm::vec3 position{0};
  glm::vec3 colour{1};
  float intensity = 1;
  float range = 8;
  float flicker = 0;
};

// The air of a place: the light that reaches everywhere and the fog that swallows the distance.
struct Atmosphere {
  glm::vec3 ambient{0.05f};
  glm::vec3 fogColour{0};
  float fogDensity = 0.06f;  // per metre, squared-exponential falloff
};

struct ScenerySurface {
  std::string material;
  MeshData mesh;
};

// A piece of the world drawn as one: its box, its surfaces, and the lights that reach it, strongest first.
struct SceneryChunk {
  Bounds bounds;
  std::vector<ScenerySurface> surfaces;
  std::vector<int> lights;  // indices into Scenery::lights
};

// The still world of a scene (a level's walls, floors and ceilings) in chunks, with its lights and air.
// Only the renderer reads it; chunks are culled against the view as a whole.
class Scenery : public Cloneable<Scenery> {
 public:
  std::vector<SceneryChunk> chunks;
  // Set: what adds the chunks, run once when they are first needed (MakeChunks), so a game that
  // never draws (headless) never makes them.
  std::function<void(Scenery&)> chunkMaker;
  std::vector<SceneryLight> lights;
  // Each light is drawn as a glowing panel of this material and size above it, facing down at this height.
  std::string lightPanelMaterial;
  glm::vec2 lightPanelSize{1.2f, 0.6f};
  float lightPanelHeight = 3;
  Atmosphere atmosphere;
  // Every light's flicker is drawn at this share of its depth (0 steady .. 1 as made).
  float flickerDepth = 1;
  // Where walls hide what is behind them, if the world says: then only the chunks and light panels
  // over cells the eye can see into are drawn.
  SightGrid sight;

  // Runs the chunk maker, once; the renderer calls it before it reads the chunks.
  void MakeChunks();
  // How bright light `index` burns at this moment, 0..1, its flicker taken at `flickerDepth`.
  float FlickerOf(std::size_t index, double seconds) const;
};

// How bright a light with this flicker is at this moment, 0..1; `seed` tells lights apart.
float FlickerAt(float flicker, double seconds, unsigned seed);

}  // namespace engine
