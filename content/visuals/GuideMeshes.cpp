#include "content/visuals/GuideMeshes.h"

#include <cmath>

#include "content/visuals/Blob.h"
#include "content/visuals/Limb.h"
#include "engine/render/MeshBuilder.h"

namespace murk {
namespace {

using engine::MeshBuilder;

constexpr glm::vec4 kCloth{0.5f, 0.56f, 0.62f, 0.12f};
constexpr glm::vec4 kHem{0.36f, 0.4f, 0.45f, 0.06f};
constexpr glm::vec4 kBone{0.8f, 0.82f, 0.85f, 0.2f};
constexpr glm::vec4 kVoid{0.0f, 0.0f, 0.0f, 0};
constexpr glm::vec4 kLanternGlass{0.6f, 1.0f, 0.9f, 1};
constexpr glm::vec4 kLanternFrame{0.08f, 0.08f, 0.08f, 0};
constexpr LimbShape kSleeve{.thick = 0.07f, .thin = 0.05f, .colour = kCloth, .segments = 8, .rounded = false};

// A long robe falling from narrow shoulders, widening to the floor, its hem ragged.
void Robe(MeshBuilder& build) {
  build.Tube({0, -0.9f, 0}, {0, -0.2f, 0}, 0.34f, 0.22f, kCloth, 14);
  build.Tube({0, -0.2f, 0}, {0, 0.42f, 0}, 0.22f, 0.15f, kCloth, 14);
  for (int tatter = 0; tatter < 9; ++tatter) {
    const float angle = glm::radians(40.0f * static_cast<float>(tatter));
    const glm::vec3 at(std::sin(angle) * 0.33f, -0.86f, std::cos(angle) * 0.33f);
    build.Sphere(Blob(at, {0.06f, 0.05f + 0.01f * static_cast<float>(tatter % 3), 0.06f}), kHem, 4, 6);
  }
  build.Sphere(Blob({0, 0.43f, 0}, {0.23f, 0.08f, 0.13f}), kCloth, 6, 12);
}

// A deep hood bent forward over where a face would be, with only darkness inside.
void Hood(MeshBuilder& build) {
  build.Tube({0, 0.45f, 0.02f}, {0, 0.56f, -0.01f}, 0.09f, 0.08f, kCloth, 10);
  build.Sphere(Blob({0, 0.7f, 0.02f}, {0.15f, 0.2f, 0.16f}), kCloth, 10, 14);
  build.Sphere(Blob({0, 0.86f, 0.1f}, {0.07f, 0.08f, 0.09f}), kCloth, 6, 8);
  build.Sphere(Blob({0, 0.67f, -0.11f}, {0.095f, 0.13f, 0.06f}), kVoid, 8, 12);
}

// The right arm held out and down the way it points, one bony finger longer than the rest.
void PointingArm(MeshBuilder& build) {
  const glm::vec3 shoulder(0.2f, 0.4f, 0), elbow(0.42f, 0.3f, -0.2f), wrist(0.62f, 0.22f, -0.42f);
  Limb(build, shoulder, elbow, wrist, kSleeve);
  build.Sphere(Blob(wrist + glm::vec3(0.02f, 0, -0.03f), {0.035f, 0.03f, 0.045f}), kBone, 5, 8);
  build.Tube(wrist + glm::vec3(0.03f, 0, -0.06f), wrist + glm::vec3(0.1f, -0.03f, -0.3f), 0.012f, 0.006f, kBone, 5);
  for (float bend : {-0.02f, 0.0f, 0.02f})
    build.Tube(wrist + glm::vec3(0.02f, bend, -0.05f), wrist + glm::vec3(0.0f, bend - 0.06f, -0.1f), 0.01f, 0.006f,
               kBone, 5);
}

// The left arm hanging, a small lantern swinging from the hand: what shows first down a dark corridor.
void LanternArm(MeshBuilder& build) {
  const glm::vec3 shoulder(-0.2f, 0.4f, 0), elbow(-0.27f, 0.05f, -0.05f), hand(-0.3f, -0.25f, -0.12f);
  Limb(build, shoulder, elbow, hand, kSleeve);
  build.Sphere(Blob(hand, {0.035f, 0.04f, 0.035f}), kBone, 5, 8);
  const glm::vec3 lantern = hand + glm::vec3(0, -0.2f, 0);
  build.Tube(hand, lantern + glm::vec3(0, 0.08f, 0), 0.005f, 0.005f, kLanternFrame, 4);
  build.Box(Blob(lantern + glm::vec3(0, 0.08f, 0), {0.055f, 0.01f, 0.055f}), kLanternFrame);
  build.Sphere(Blob(lantern, {0.045f, 0.07f, 0.045f}), kLanternGlass, 6, 10);
  build.Box(Blob(lantern - glm::vec3(0, 0.075f, 0), {0.05f, 0.01f, 0.05f}), kLanternFrame);
}

}  // namespace

engine::MeshData GuideFigure() {
  engine::MeshData mesh;
  MeshBuilder build(mesh);
  Robe(build);
  Hood(build);
  PointingArm(build);
  LanternArm(build);
  return mesh;
}

}  // namespace murk
