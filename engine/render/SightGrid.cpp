#include "engine/render/SightGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;
// Lines through a corner exactly, or nearly so, count as passing.
constexpr float kSlack = 1e-4f;

// The angles from the eye a wedge of sight spans; empty when lo > hi.
struct Wedge {
  float lo = 1;
  float hi = 0;
  bool empty() const { return lo > hi + kSlack; }
  void Join(Wedge other) {
    if (other.empty()) return;
    if (empty()) *this = other;
    lo = std::min(lo, other.lo), hi = std::max(hi, other.hi);
  }
  Wedge Through(float from, float to) const { return {std::max(lo, from), std::min(hi, to)}; }
};

// One quarter of the map as seen from the eye's cell, walked away from the eye in both directions
// (sign.x along columns, sign.y along rows): any straight line from the eye runs through cells in
// that order, so each cell's wedge is the join of what passes the open edges it shares with the
// cells before it. Local coordinates point the same way, so every angle lies in (-pi/2, pi) and
// none wraps.
class Quarter {
 public:
  Quarter(const SightGrid& grid, glm::ivec2 eyeCell, glm::vec2 eye, glm::ivec2 sign, float reach)
      : grid_(grid), eyeCell_(eyeCell), eye_(eye), sign_(sign), reach_(reach) {
    const int cellsOut = static_cast<int>(reach / grid.cellSize) + 1;
    size_.x = std::min(sign.x > 0 ? grid.columns - eyeCell.x : eyeCell.x + 1, cellsOut + 1);
    size_.y = std::min(sign.y > 0 ? grid.rows - eyeCell.y : eyeCell.y + 1, cellsOut + 1);
    wedges_.assign(static_cast<std::size_t>(size_.x * size_.y), Wedge{});
  }

  // Marks the cells seen in `seen`; whether any line of sight ran on past the reach.
  bool Walk(std::vector<std::uint8_t>& seen) {
    At(0, 0) = {-kPi, kPi};
    for (int j = 0; j < size_.y; ++j)
      for (int i = 0; i < size_.x; ++i) {
        const Wedge wedge = At(i, j);
        const glm::ivec2 cell = CellOf(i, j);
        if (wedge.empty() || !grid_.IsOpen(cell.x, cell.y)) continue;
        seen[static_cast<std::size_t>(cell.y * grid_.columns + cell.x)] = 1;
        const glm::vec2 near(Near(0, i), Near(1, j)), far(Far(0, i), Far(1, j));
        Pass(i + 1, j, Reached(far.x, near.y), wedge.Through(std::atan2(near.y, far.x), std::atan2(far.y, far.x)));
        Pass(i, j + 1, Reached(near.x, far.y), wedge.Through(std::atan2(far.y, far.x), std::atan2(far.y, near.x)));
      }
    return pastReach_;
  }

 private:
  // Sight across the open edge into the next cell (i, j): joined there while that cell lies within
  // reach (beyond the quarter's size there is only the map's edge); past the reach into an open
  // cell, it runs on.
  void Pass(int i, int j, bool reached, Wedge through) {
    if (through.empty()) return;
    if (reached) {
      if (i < size_.x && j < size_.y) At(i, j).Join(through);
      return;
    }
    const glm::ivec2 cell = CellOf(i, j);
    if (grid_.IsOpen(cell.x, cell.y)) pastReach_ = true;
  }
  Wedge& At(int i, int j) { return wedges_[static_cast<std::size_t>(j * size_.x + i)]; }
  glm::ivec2 CellOf(int i, int j) const { return eyeCell_ + sign_ * glm::ivec2(i, j); }
  // The cell's sides nearer and further from the eye along an axis, in local coordinates.
  float Side(int axis, int steps, bool further) const {
    const int cell = eyeCell_[axis] + sign_[axis] * steps + ((sign_[axis] > 0) == further ? 1 : 0);
    const float world = grid_.origin[axis] + static_cast<float>(cell) * grid_.cellSize;
    return static_cast<float>(sign_[axis]) * (world - eye_[axis]);
  }
  float Near(int axis, int steps) const { return Side(axis, steps, false); }
  float Far(int axis, int steps) const { return Side(axis, steps, true); }
  // Whether the next cell's nearest corner, at these local coordinates, lies within reach.
  bool Reached(float u, float v) const { return glm::length(glm::max(glm::vec2(u, v), glm::vec2(0))) <= reach_; }

  const SightGrid& grid_;
  glm::ivec2 eyeCell_;
  glm::vec2 eye_;
  glm::ivec2 sign_;
  float reach_;
  glm::ivec2 size_{0};
  std::vector<Wedge> wedges_;
  bool pastReach_ = false;
};

}  // namespace

bool SightGrid::IsOpen(int column, int row) const {
  if (column < 0 || row < 0 || column >= columns || row >= rows) return false;
  const auto at = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column);
  return at < open.size() && open[at] != 0;
}

Sight SeenCells(const SightGrid& grid, glm::vec3 eye, float reach) {
  if (grid.empty() || !(grid.cellSize > 0) || !(eye.y >= grid.floor && eye.y <= grid.ceiling)) return {};
  const glm::vec2 ground(eye.x, eye.z);
  const glm::vec2 cell = glm::floor((ground - grid.origin) / grid.cellSize);
  if (!(cell.x >= 0 && cell.y >= 0 && cell.x < static_cast<float>(grid.columns) && cell.y < static_cast<float>(grid.rows)))
    return {};
  const glm::ivec2 eyeCell(cell);
  if (!grid.IsOpen(eyeCell.x, eyeCell.y)) return {};
  Sight sight{.cells = std::vector<std::uint8_t>(static_cast<std::size_t>(grid.columns) * static_cast<std::size_t>(grid.rows), 0),
              .pastReach = false};
  const float within = std::max(reach, 0.0f);
  for (const glm::ivec2 sign : {glm::ivec2(1, 1), glm::ivec2(-1, 1), glm::ivec2(1, -1), glm::ivec2(-1, -1)})
    sight.pastReach |= Quarter(grid, eyeCell, ground, sign, within).Walk(sight.cells);
  return sight;
}

bool AnySeenUnder(const SightGrid& grid, const std::vector<std::uint8_t>& seen, const Bounds& box) {
  if (seen.size() != static_cast<std::size_t>(grid.columns) * static_cast<std::size_t>(grid.rows)) return false;
  const glm::vec2 low = (glm::vec2(box.min.x, box.min.z) - grid.origin) / grid.cellSize;
  const glm::vec2 high = (glm::vec2(box.max.x, box.max.z) - grid.origin) / grid.cellSize;
  // A box ending on a cell's edge does not reach into that cell.
  const glm::ivec2 first = glm::max(glm::ivec2(glm::floor(low)), glm::ivec2(0));
  const glm::ivec2 last = glm::min(glm::max(glm::ivec2(glm::ceil(high)) - 1, glm::ivec2(glm::floor(low))),
                                   glm::ivec2(grid.columns - 1, grid.rows - 1));
  for (int row = first.y; row <= last.y; ++row)
    for (int column = first.x; column <= last.x; ++column)
      if (seen[static_cast<std::size_t>(row * grid.columns + column)]) return true;
  return false;
}

}  // namespace engine
