/*
 * Bakes how strongly each light reaches each vertex into a copy of a mesh. BakeLitMesh walks the
 * index list, cutting quads into grids so that light can vary across a large face, and passing
 * other triangles through uncut. Either way Baker::Add packs the vertex and stores one LightWeight
 * per light. Lights are matched to weights by their place in the list, so its order must stay the
 * same for whoever reads them.
 */
#include "engine/render/LitScenery.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Baker {
  const std::vector<const SceneryLight*>& lights;
  LitMesh& out;

  std::uint32_t Add(const Vertex& vertex) {
    LitVertex& lit = out.vertices.emplace_back();
    lit.position = vertex.position;
    lit.uv = vertex.uv;
    // Blending can shorten a normal, so it is made unit length again; a zero one becomes straight
    // up rather than dividing by zero.
    const glm::vec3 normal = glm::length(vertex.normal) > 0 ? glm::normalize(vertex.normal) : glm::vec3(0, 1, 0);
    for (int axis = 0; axis < 3; ++axis)
      lit.normal[axis] = static_cast<std::int8_t>(std::lround(std::clamp(normal[axis], -1.0f, 1.0f) * 127));
    for (int channel = 0; channel < 4; ++channel)
      lit.colour[channel] = static_cast<std::uint8_t>(std::lround(std::clamp(vertex.colour[channel], 0.0f, 1.0f) * 255));
    // Lights past the first kBakedLights add nothing to the bake.
    const std::size_t count = std::min(lights.size(), static_cast<std::size_t>(kBakedLights));
    for (std::size_t i = 0; i < count; ++i) {
      const float weight = LightWeight(vertex.position, normal, lights[i]->position, lights[i]->range);
      lit.weights[i] = static_cast<std::uint16_t>(std::lround(std::clamp(weight, 0.0f, 1.0f) * 65535));
    }
    return static_cast<std::uint32_t>(out.vertices.size() - 1);
  }

  // The quad a, b, c, d as a grid of cuts.x by cuts.y cells, corners blended from the four.
  void Grid(const Vertex (&corner)[4], glm::ivec2 cuts) {
    // Earlier quads may already be in the mesh, so this grid's indices start from here.
    const auto first = static_cast<std::uint32_t>(out.vertices.size());
    for (int j = 0; j <= cuts.y; ++j)
      for (int i = 0; i <= cuts.x; ++i) {
        const float s = static_cast<float>(i) / static_cast<float>(cuts.x);
        const float t = static_cast<float>(j) / static_cast<float>(cuts.y);
        const auto blend = [&](auto Vertex::*field) {
          return glm::mix(glm::mix(corner[0].*field, corner[1].*field, s), glm::mix(corner[3].*field, corner[2].*field, s), t);
        };
        Add({blend(&Vertex::position), blend(&Vertex::normal), blend(&Vertex::uv), blend(&Vertex::colour)});
      }
    // Vertices lie row by row, one more than the cells across. With cuts 2 by 1, the second cell
    // uses 1, 2, 5 and 1, 5, 4, counted from first, keeping the source quad's winding.
    const int row = cuts.x + 1;
    for (int j = 0; j < cuts.y; ++j)
      for (int i = 0; i < cuts.x; ++i) {
        const auto at = [&](int di, int dj) { return static_cast<std::uint32_t>(first + (j + dj) * row + i + di); };
        out.indices.insert(out.indices.end(), {at(0, 0), at(1, 0), at(1, 1), at(0, 0), at(1, 1), at(0, 1)});
      }
  }
};

// The cuts along the side from `from` to `to`: a side rising more than it runs is cut at the
// rising step.
int Cuts(glm::vec3 from, glm::vec3 to, BakeSteps steps) {
  const glm::vec3 side = to - from;
  const float run = glm::length(glm::vec2(side.x, side.z));
  const float step = std::max(std::abs(side.y) > run ? steps.rising : steps.level, 1e-3f);
  // The small subtraction stops rounding error from adding a cut: a side of 4.00001 at step 1
  // gives 4 cuts, not 5.
  return std::clamp(static_cast<int>(std::ceil(glm::length(side) / step - 1e-4f)), 1, 64);
}

// Whether the six indices from `at` are the two triangles of one quad as MeshBuilder lays them.
bool IsQuad(const MeshData& mesh, std::size_t at) {
  const std::vector<std::uint32_t>& indices = mesh.indices;
  if (at + 6 > indices.size()) return false;
  const std::uint32_t a = indices[at];
  // Widened before adding so that a huge index cannot wrap past the bounds check.
  return std::size_t{a} + 4 <= mesh.vertices.size() && indices[at + 1] == a + 1 && indices[at + 2] == a + 2 && indices[at + 3] == a && indices[at + 4] == a + 2 &&
         indices[at + 5] == a + 3;
}

}  // namespace

float LightWeight(glm::vec3 point, glm::vec3 normal, glm::vec3 light, float range) {
  const glm::vec3 toLight = light - point;
  // The floor keeps the later division by distance finite when the point sits on the light.
  const float squared = std::max(glm::dot(toLight, toLight), 1e-8f);
  const float distance = std::sqrt(squared);
  const float reach = std::clamp(1 - distance / std::max(range, 0.001f), 0.0f, 1.0f);
  const float fall = reach * reach / (1 + 0.12f * squared);
  const float facing = glm::dot(normal, toLight / distance);
  // A surface edge-on to the light keeps 0.2 of it, fading to none at a facing of -0.25. Facing a
  // light 5 away with range 10, the weight is 0.25 / 4 = 0.0625.
  return fall * std::max(facing * 0.8f + 0.2f, 0.0f);
}

LitMesh BakeLitMesh(const MeshData& mesh, const std::vector<const SceneryLight*>& lights, BakeSteps steps) {
  LitMesh out;
  Baker baker{lights, out};
  for (std::size_t at = 0; at + 3 <= mesh.indices.size();) {
    if (IsQuad(mesh, at)) {
      const std::uint32_t a = mesh.indices[at];
      const Vertex corner[4] = {mesh.vertices[a], mesh.vertices[a + 1], mesh.vertices[a + 2], mesh.vertices[a + 3]};
      baker.Grid(corner, {Cuts(corner[0].position, corner[1].position, steps),
                          Cuts(corner[0].position, corner[3].position, steps)});
      at += 6;
      continue;
    }
    for (std::size_t corner = at; corner < at + 3; ++corner)
      if (mesh.indices[corner] < mesh.vertices.size()) out.indices.push_back(baker.Add(mesh.vertices[mesh.indices[corner]]));
    // An index out of range leaves a partial triple, which is cut off here so later triangles stay
    // aligned.
    out.indices.resize(out.indices.size() / 3 * 3);
    at += 3;
  }
  return out;
}

}  // namespace engine
