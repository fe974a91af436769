/*
 * Turns a level grid into drawable scenery: shaded floor, ceiling and wall quads grouped in square
 * chunks, each with the lights that reach it. Lights, the sight grid and the atmosphere are filled
 * in at once, while the meshes wait inside a maker function that the scenery calls later. That
 * function works in the level's own space and shifts the finished chunks by the offset at the end.
 * A chunk names its lights by index, so the level's lights must be listed in the same order in
 * both places.
 */
#include "scenes/LevelVisuals.h"

#include <algorithm>

#include "engine/render/MeshBuilder.h"
#include "engine/render/Noise.h"
#include "engine/render/Scenery.h"
#include "engine/scene/Scene.h"
#include "scenes/level/Level.h"

namespace murk {
namespace {

// Cells along each side of a chunk, so one chunk covers up to 2 x 2 cells.
constexpr int kChunkCells = 2;
constexpr std::size_t kLightsPerChunk = 8;
constexpr glm::vec3 kUp{0, 1, 0};

enum Surface { kWalls, kFloor, kCeiling, kSurfaces };
constexpr const char* kMaterials[kSurfaces] = {"wallpaper", "carpet", "ceiling_tiles"};

struct Heights {
  float floor;
  float ceiling;
};

// Neighbour checks at the rim ask about cells beyond the grid, such as column -1, so IsOpen has to
// cope with those.
bool IsWall(const LevelGrid& grid, int column, int row) { return !grid.IsOpen({column, row}); }

// How much a corner of floor or ceiling is shut in by the walls of the four cells around it.
float CornerShade(const LevelGrid& grid, int column, int row) {
  // Corner (column, row) is where the cells (column-1, row-1) to (column, row) meet. With two of
  // the four walled the shade is 1 - 2 * 0.17 = 0.66. A corner of an open cell has at most three
  // walls round it, so it never goes below 0.49.
  int walls = 0;
  for (int dc = -1; dc <= 0; ++dc)
    for (int dr = -1; dr <= 0; ++dr) walls += IsWall(grid, column + dc, row + dr) ? 1 : 0;
  return 1.0f - 0.17f * static_cast<float>(walls);
}

// Colours the last four vertices of the mesh, so it must run straight after the Quad that added
// them, with the shades in that quad's corner order. It replaces the white given to Quad.
void Shade(engine::MeshData& mesh, const float (&shades)[4], float tint) {
  for (int i = 0; i < 4; ++i) {
    engine::Vertex& vertex = mesh.vertices[mesh.vertices.size() - 4 + static_cast<std::size_t>(i)];
    vertex.colour = glm::vec4(glm::vec3(shades[i] * tint), 0);
  }
}

void AddFloorAndCeiling(engine::MeshData (&meshes)[kSurfaces], const LevelGrid& grid, CellIndex cell, Heights heights) {
  const float size = grid.cellSize;
  const float x0 = static_cast<float>(cell.column) * size, x1 = x0 + size;
  const float z0 = static_cast<float>(cell.row) * size, z1 = z0 + size;
  // Listed in the floor quad's corner order: (x0, z0), (x0, z1), (x1, z1), (x1, z0). Cells that
  // share a corner work out the same shade for it, so the floor shows no seam between them.
  const float shades[4] = {CornerShade(grid, cell.column, cell.row), CornerShade(grid, cell.column, cell.row + 1),
                           CornerShade(grid, cell.column + 1, cell.row + 1), CornerShade(grid, cell.column + 1, cell.row)};
  engine::MeshBuilder(meshes[kFloor])
      .Quad({x0, heights.floor, z0}, {x0, heights.floor, z1}, {x1, heights.floor, z1}, {x1, heights.floor, z0}, glm::vec4(1));
  Shade(meshes[kFloor], shades, 1);
  // The corners run the other way round from the floor's, so that this quad faces down into the
  // cell.
  engine::MeshBuilder(meshes[kCeiling])
      .Quad({x0, heights.ceiling, z0}, {x1, heights.ceiling, z0}, {x1, heights.ceiling, z1}, {x0, heights.ceiling, z1}, glm::vec4(1));
  // The reversed order swaps the second and fourth corners, so their shades swap too. Passing the
  // floor's array would put two of them on the wrong corners.
  const float ceilingShades[4] = {shades[0], shades[3], shades[2], shades[1]};
  Shade(meshes[kCeiling], ceilingShades, 1);
}

// The walls around an open cell, each facing into it; darker near the floor and in inner corners.
void AddWalls(engine::MeshData& walls, const LevelGrid& grid, CellIndex cell, Heights heights) {
  const float size = grid.cellSize;
  const glm::vec3 centre = grid.CentreOf(cell, 0);
  const glm::ivec2 steps[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  for (const glm::ivec2& step : steps) {
    if (!IsWall(grid, cell.column + step.x, cell.row + step.y)) continue;
    const glm::vec3 toWall(static_cast<float>(step.x), 0, static_cast<float>(step.y));
    // Right as seen by someone in the cell looking at the wall. For the step {0, -1} this is
    // cross((0, 1, 0), (0, 0, 1)) = (1, 0, 0), so the quad's corners run left to right and its
    // face turns into the cell.
    const glm::vec3 right = glm::cross(kUp, -toWall);
    const glm::vec3 middle = centre + toWall * (size / 2);
    const glm::vec3 left = middle - right * (size / 2), rightEnd = middle + right * (size / 2);
    // Measured from the level's origin in whole cells, so the pattern runs on along a straight
    // wall. The wall on the row - 1 side of column 3 covers u from 3 to 4, and its neighbour in
    // column 4 carries on from 4.
    const float u = glm::dot(left, right) / size;
    engine::MeshBuilder(walls).Quad(left + kUp * heights.floor, rightEnd + kUp * heights.floor,
                                    rightEnd + kUp * heights.ceiling, left + kUp * heights.ceiling, glm::vec4(1),
                                    {u, 1}, {u + 1, 0});
    // A wall in the cell beside this one makes an inner corner at that end. The vertices there
    // darken by 0.78, on top of 0.7 at the floor and 0.9 at the ceiling: 0.7 * 0.78 = 0.546 at the
    // foot of a corner.
    const glm::ivec2 side(static_cast<int>(right.x), static_cast<int>(right.z));
    const float leftCorner = IsWall(grid, cell.column - side.x, cell.row - side.y) ? 0.78f : 1.0f;
    const float rightCorner = IsWall(grid, cell.column + side.x, cell.row + side.y) ? 0.78f : 1.0f;
    const float shades[4] = {0.7f * leftCorner, 0.7f * rightCorner, 0.9f * rightCorner, 0.9f * leftCorner};
    // A little unevenness from cell to cell, as old wallpaper has.
    const float tint = 0.94f + 0.1f * engine::HashUnit(static_cast<unsigned>(cell.column), static_cast<unsigned>(cell.row), 7);
    Shade(walls, shades, tint);
  }
}

// On each axis at most one of the two differences is positive: how far the point lies outside the
// box. With the box from 0 to 4 and the point at 6 they are -6 and 2, giving 2. A point inside
// gives 0.
float DistanceToBox(glm::vec3 point, const engine::Bounds& box) {
  return glm::length(glm::max(glm::max(box.min - point, point - box.max), glm::vec3(0)));
}

// Whether the straight line between two points on the map crosses only open cells.
bool OpenLine(const LevelGrid& grid, glm::vec2 from, glm::vec2 to) {
  const float length = glm::length(to - from);
  // Points lie at least a quarter of a cell apart, and both ends are left out. With cells 4 wide,
  // a line of 10 makes 10 samples and tests the 9 points between. A line under half a cell tests
  // nothing and counts as open.
  const int samples = std::max(1, static_cast<int>(length / (grid.cellSize * 0.25f)));
  for (int i = 1; i < samples; ++i) {
    const glm::vec2 point = from + (to - from) * (static_cast<float>(i) / static_cast<float>(samples));
    const auto cell = grid.CellUnder({point.x, 0, point.y});
    if (!cell || !grid.IsOpen(*cell)) return false;
  }
  return true;
}

// The lights that can shine into the chunk's open cells past the walls, nearest first.
std::vector<int> LightsFor(const engine::Scenery& scenery, const LevelGrid& grid, const std::vector<CellIndex>& cells,
                           const engine::Bounds& bounds) {
  std::vector<std::pair<float, int>> reaching;
  for (std::size_t index = 0; index < scenery.lights.size(); ++index) {
    const engine::SceneryLight& light = scenery.lights[index];
    // The cheap box test comes first, so that lines are traced only for lights whose range touches
    // the chunk.
    if (DistanceToBox(light.position, bounds) >= light.range) continue;
    const glm::vec2 source(light.position.x, light.position.z);
    float nearest = light.range;
    for (const CellIndex& cell : cells) {
      // Taken at the light's own height, so the distance to a cell is purely horizontal.
      const glm::vec3 centre = grid.CentreOf(cell, light.position.y);
      const float distance = glm::length(centre - light.position);
      // Starting from the range, only cells within it can lower the value, and the line is traced
      // only for a cell that would. If the value is still the range afterwards, no cell was
      // reached and the light is dropped.
      if (distance < nearest && OpenLine(grid, source, {centre.x, centre.z})) nearest = distance;
    }
    if (nearest < light.range) reaching.emplace_back(nearest, static_cast<int>(index));
  }
  // Pairs sort by distance, then by index, so equally near lights keep a fixed order when the list
  // is cut to the limit.
  std::sort(reaching.begin(), reaching.end());
  std::vector<int> chosen;
  for (std::size_t i = 0; i < reaching.size() && i < kLightsPerChunk; ++i) chosen.push_back(reaching[i].second);
  return chosen;
}

// Needs the scenery's lights to be filled in already, in the same space as the level, because the
// chunk picks from them as it is made.
void AddChunk(engine::Scenery& scenery, const Level& level, int firstColumn, int firstRow) {
  const LevelGrid& grid = level.grid;
  const Heights heights{level.floorHeight, level.ceilingHeight};
  engine::MeshData meshes[kSurfaces];
  std::vector<CellIndex> open;
  for (int row = firstRow; row < std::min(firstRow + kChunkCells, grid.rows); ++row)
    for (int column = firstColumn; column < std::min(firstColumn + kChunkCells, grid.columns); ++column) {
      if (IsWall(grid, column, row)) continue;
      open.push_back({column, row});
      AddFloorAndCeiling(meshes, grid, {column, row}, heights);
      AddWalls(meshes[kWalls], grid, {column, row}, heights);
    }
  // A block of solid wall makes no chunk at all.
  if (open.empty()) return;
  engine::SceneryChunk& chunk = scenery.chunks.emplace_back();
  const float size = grid.cellSize;
  // Always the full chunk size, even where the grid ends sooner: with 5 columns, the last chunk
  // starts at column 4 and its bounds reach to 6.
  chunk.bounds = {{static_cast<float>(firstColumn) * size, heights.floor, static_cast<float>(firstRow) * size},
                  {static_cast<float>(firstColumn + kChunkCells) * size, heights.ceiling,
                   static_cast<float>(firstRow + kChunkCells) * size}};
  for (int surface = 0; surface < kSurfaces; ++surface)
    if (!meshes[surface].empty()) chunk.surfaces.push_back({kMaterials[surface], std::move(meshes[surface])});
  chunk.lights = LightsFor(scenery, grid, open, chunk.bounds);
}

engine::SightGrid SightOf(const Level& level, glm::vec3 offset) {
  const LevelGrid& grid = level.grid;
  engine::SightGrid sight{.origin = {offset.x, offset.z},
                          .cellSize = grid.cellSize,
                          .floor = level.floorHeight + offset.y,
                          .ceiling = level.ceilingHeight + offset.y,
                          .columns = grid.columns,
                          .rows = grid.rows};
  // Row by row, so the cell at (column, row) is entry row * columns + column.
  for (int row = 0; row < grid.rows; ++row)
    for (int column = 0; column < grid.columns; ++column) sight.open.push_back(IsWall(grid, column, row) ? 0 : 1);
  return sight;
}

}  // namespace

void BuildLevelScenery(engine::Scenery& scenery, const Level& level, glm::vec3 offset) {
  const auto lightsOf = [](const Level& source) {
    std::vector<engine::SceneryLight> lights;
    for (const Light& light : source.lights)
      lights.push_back({light.position, light.colour, light.intensity, light.range, light.flicker});
    return lights;
  };
  // The chunks are made in the level's own space, with its lights there, then moved: the renderer
  // reads scenery in world space.
  scenery.chunkMaker = [level, offset, lightsOf](engine::Scenery& made) {
    engine::Scenery local;
    local.lights = lightsOf(level);
    for (int row = 0; row < level.grid.rows; row += kChunkCells)
      for (int column = 0; column < level.grid.columns; column += kChunkCells) AddChunk(local, level, column, row);
    for (engine::SceneryChunk& chunk : local.chunks) {
      chunk.bounds = {chunk.bounds.min + offset, chunk.bounds.max + offset};
      for (engine::ScenerySurface& surface : chunk.surfaces)
        for (engine::Vertex& vertex : surface.mesh.vertices) vertex.position += offset;
      made.chunks.push_back(std::move(chunk));
    }
  };
  scenery.lights = lightsOf(level);
  for (engine::SceneryLight& light : scenery.lights) light.position += offset;
  scenery.sight = SightOf(level, offset);
  scenery.lightPanelMaterial = "light_panel";
  // Just under the ceiling, so that the panels and the ceiling don't share a plane and flicker.
  scenery.lightPanelHeight = level.ceilingHeight - 0.01f + offset.y;
  // Stale yellow air: a dim warm glow everywhere, swallowed by the dark some thirty metres out.
  scenery.atmosphere = {.ambient = {0.07f, 0.062f, 0.04f}, .fogColour = {0.012f, 0.011f, 0.007f}, .fogDensity = 0.065f};
}

void AddLevelVisuals(engine::Scene& scene, const Level& level, glm::vec3 offset) {
  BuildLevelScenery(scene.Create("LevelVisuals").Add<engine::Scenery>(), level, offset);
}

}  // namespace murk
