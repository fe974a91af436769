#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Visibility.h"
#include "engine/render/VisibleBody.h"

namespace {

constexpr int kCells = 14;
constexpr float kCellSize = 4;

// A maze of about 300 wall segments on a 14 x 14 grid of 4-unit cells, a quarter of them left out
// as openings; one camera in a corridor and five creature-sized bodies around it.
class Maze {
 public:
  struct Setup {
    std::vector<glm::vec3> bodies;
    int otherObjects = 0;  // scene objects without cameras, which the camera search walks past
  };

  explicit Maze(const Setup& setup) {
    engine_.scenes().Register("Maze", [&](engine::Scene& scene) { Build(scene, setup); });
    engine_.scenes().RequestLoad("Maze");
    scene_ = engine_.scenes().active();
  }
  engine::Visibility& visibility() { return scene_->system<engine::Visibility>(); }
  int walls() const { return walls_; }
  int seen() const {
    int count = 0;
    for (const engine::VisibleBody* body : bodies_) count += body->visible();
    return count;
  }

 private:
  void Build(engine::Scene& scene, const Setup& setup) {
    auto& physics = scene.system<engine::PhysicsWorld>();
    const float size = kCells * kCellSize;
    physics.AddStaticBox({size / 2, -0.5f, size / 2}, {size / 2, 0.5f, size / 2});
    for (int i = 0; i <= kCells; ++i)
      for (int j = 0; j < kCells; ++j) {
        if ((i * 7 + j * 13) % 4 == 0) continue;
        physics.AddStaticBox({j * kCellSize + 2, 1.5f, i * kCellSize}, {2, 1.5f, 0.1f});
        physics.AddStaticBox({i * kCellSize, 1.5f, j * kCellSize + 2}, {0.1f, 1.5f, 2});
        walls_ += 2;
      }
    engine::SceneObject& eye = scene.Create("Eye");
    eye.SetLocalPosition({26, 1.6f, 26});
    eye.Add<engine::Camera>();
    for (glm::vec3 position : setup.bodies) {
      engine::SceneObject& creature = scene.Create("Creature");
      creature.SetLocalPosition(position);
      bodies_.push_back(&creature.Add<engine::VisibleBody>(glm::vec3(0.3f, 0.9f, 0.3f)));
    }
    for (int i = 0; i < setup.otherObjects; ++i) scene.Create("Prop");
  }

  engine::Engine engine_;
  engine::Scene* scene_ = nullptr;
  std::vector<engine::VisibleBody*> bodies_;
  int walls_ = 0;
};

// Ahead in the same cell, behind, to the side, and two down the corridor past the walls.
const std::vector<glm::vec3> kAround = {{26, 1, 23}, {26, 1, 29}, {20, 1, 26}, {26, 1, 14}, {30, 1, 10}};
// All in view but each a few cells away behind walls: every sample line is cast.
const std::vector<glm::vec3> kHiddenAhead = {{26, 1, 10}, {22, 1, 6}, {30, 1, 6}, {18, 1, 10}, {34, 1, 2}};

void Report(benchmark::State& state, const Maze& maze) {
  state.counters["walls"] = maze.walls();
  state.counters["seen"] = maze.seen();
}

void BM_CullingPass(benchmark::State& state) {
  Maze maze({.bodies = kAround, .otherObjects = static_cast<int>(state.range(0))});
  engine::Visibility& visibility = maze.visibility();
  for (auto _ : state) visibility.BeforeFrameSteps();
  Report(state, maze);
}
BENCHMARK(BM_CullingPass)->ArgName("otherObjects")->Arg(0)->Arg(300);

void BM_CullingPassAllHidden(benchmark::State& state) {
  Maze maze({.bodies = kHiddenAhead});
  engine::Visibility& visibility = maze.visibility();
  for (auto _ : state) visibility.BeforeFrameSteps();
  Report(state, maze);
}
BENCHMARK(BM_CullingPassAllHidden);

}  // namespace
