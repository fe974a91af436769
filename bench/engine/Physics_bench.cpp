#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kCells = 20;
constexpr float kCellSize = 2;
constexpr float kWallChance = 0.29f;  // about 300 walls on the 840 cell edges, the border included
constexpr float kSightRange = 100;    // the player's sight ray
constexpr engine::LayerMask kExitLayer = engine::LayerBit(9);

// A level like the first one: a floor and about 300 wall boxes on the edges of a grid of cells.
class Maze {
 public:
  Maze() {
    engine_.log().SetSink([](engine::LogLevel, std::string_view) {});
    engine_.scenes().Register("Maze", [this](engine::Scene& scene) { Build(scene); });
    engine_.scenes().RequestLoad("Maze");
    engine_.Step(0.02);
  }

  engine::PhysicsWorld& world() { return engine_.scenes().active()->system<engine::PhysicsWorld>(); }
  engine::CharacterMover& mover() { return *mover_; }
  engine::Random& random() { return engine_.random(); }
  int walls() const { return walls_; }
  // The centre of a cell at eye height.
  glm::vec3 CellCentre(int x, int z) const { return {(x + 0.5f) * kCellSize, 1.5f, (z + 0.5f) * kCellSize}; }

 private:
  void Build(engine::Scene& scene) {
    auto& physics = scene.system<engine::PhysicsWorld>();
    const float size = kCells * kCellSize;
    physics.AddStaticBox({size / 2, -0.5f, size / 2}, {size / 2, 0.5f, size / 2});
    for (int line = 0; line <= kCells; ++line) {
      for (int cell = 0; cell < kCells; ++cell) {
        const float along = (cell + 0.5f) * kCellSize;
        const float at = line * kCellSize;
        const bool border = line == 0 || line == kCells;
        if (border || random().Range(0.f, 1.f) < kWallChance) AddWall(physics, {along, 1.5f, at}, {1, 1.5f, 0.1f});
        if (border || random().Range(0.f, 1.f) < kWallChance) AddWall(physics, {at, 1.5f, along}, {0.1f, 1.5f, 1});
      }
    }
    engine::SceneObject& player = scene.Create("Player");
    player.SetPosition(CellCentre(kCells / 2, kCells / 2) - glm::vec3(0, 0.59f, 0));
    mover_ = &player.Add<engine::CharacterMover>(0.4f, 1.8f);
  }
  void AddWall(engine::PhysicsWorld& physics, glm::vec3 centre, glm::vec3 halfExtents) {
    physics.AddStaticBox(centre, halfExtents);
    ++walls_;
  }

  engine::Engine engine_;
  engine::CharacterMover* mover_ = nullptr;
  int walls_ = 0;
};

glm::vec3 Heading(engine::Random& random) {
  const float angle = random.Range(0.f, 6.2831853f);
  return {std::cos(angle), 0, std::sin(angle)};
}

struct Ray {
  glm::vec3 origin;
  glm::vec3 direction;
};

std::vector<Ray> RandomRays(Maze& maze) {
  std::vector<Ray> rays;
  for (int i = 0; i < 1024; ++i)
    rays.push_back(
        {maze.CellCentre(maze.random().Range(0, kCells), maze.random().Range(0, kCells)), Heading(maze.random())});
  return rays;
}

// One sight ray from a random cell in a random direction, on the layers given as the argument.
void BM_RayCastInMaze(benchmark::State& state) {
  Maze maze;
  const std::vector<Ray> rays = RandomRays(maze);
  const auto mask = static_cast<engine::LayerMask>(state.range(0));
  std::size_t next = 0;
  int hits = 0;
  for (auto _ : state) {
    const Ray& ray = rays[next++ % rays.size()];
    const auto hit = maze.world().RayCast(ray.origin, ray.direction, kSightRange, mask);
    hits += hit.has_value();
    benchmark::DoNotOptimize(hit);
  }
  state.counters["walls"] = maze.walls();
  state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
// Every layer; then the exit's layer only, which no wall is on: those rays run their full length.
BENCHMARK(BM_RayCastInMaze)->Arg(engine::kAllLayers)->Arg(kExitLayer);

// One 50 Hz step of a player walking at 5 units a second through the maze, sliding along its walls,
// with gravity pressing it to the floor; it turns every second.
void BM_MoverWalkStep(benchmark::State& state) {
  Maze maze;
  engine::CharacterMover& mover = maze.mover();
  const float step = 0.02f;
  glm::vec3 heading = Heading(maze.random());
  long steps = 0;
  for (auto _ : state) {
    if (++steps % 50 == 0) heading = Heading(maze.random());
    mover.Move((heading * 5.f + maze.world().gravity() * step) * step);
  }
  state.counters["grounded"] = mover.grounded();
}
BENCHMARK(BM_MoverWalkStep);

}  // namespace
