#include "content/visuals/CreatureMeshes.h"

#include "content/visuals/Blob.h"
#include "engine/render/MeshBuilder.h"

namespace murk {
namespace {

using engine::MeshBuilder;

constexpr glm::vec4 kSkin{1, 1, 1, 0};
constexpr glm::vec4 kHollow{0.015f, 0.01f, 0.01f, 0};
constexpr glm::vec4 kPinpoint{1.0f, 0.82f, 0.7f, 1};

// Hollow eyes with a pinpoint of light in each, and a long gaping mouth, on one side of the head
// (`side` -1 for the front, +1 for the back).
void Face(MeshBuilder& build, glm::vec3 head, glm::vec3 radii, float side) {
  const float surface = head.z + side * radii.z;
  for (float x : {-0.42f, 0.42f}) {
    const glm::vec3 socket(head.x + x * radii.x, head.y + 0.15f * radii.y, surface - side * 0.006f);
    build.Sphere(Blob(socket, {0.032f, 0.024f, 0.014f}), kHollow, 6, 10);
    build.Sphere(Blob(socket + glm::vec3(0, 0, side * 0.01f), glm::vec3(0.0075f)), kPinpoint, 4, 6);
  }
  build.Sphere(Blob({head.x, head.y - 0.5f * radii.y, surface - side * 0.01f}, {0.03f, 0.055f, 0.014f}), kHollow, 6, 10);
}

void Hand(MeshBuilder& build, glm::vec3 wrist, glm::vec3 reach) {
  build.Sphere(Blob(wrist, {0.026f, 0.05f, 0.034f}), kSkin, 5, 8);
  for (float spread : {-0.022f, 0.0f, 0.022f}) {
    const glm::vec3 knuckle = wrist + glm::vec3(0, -0.04f, spread);
    build.Tube(knuckle, knuckle + reach + glm::vec3(0, 0, spread * 0.8f), 0.009f, 0.005f, kSkin, 5);
  }
}

void Limb(MeshBuilder& build, glm::vec3 from, glm::vec3 joint, glm::vec3 to, float thick, float thin) {
  build.Tube(from, joint, thick, (thick + thin) / 2, kSkin, 7);
  build.Sphere(Blob(joint, glm::vec3((thick + thin) / 2 * 1.1f)), kSkin, 5, 8);
  build.Tube(joint, to, (thick + thin) / 2, thin, kSkin, 7);
}

}  // namespace

engine::MeshData TallCreature() {
  engine::MeshData mesh;
  MeshBuilder build(mesh);
  for (float side : {-1.0f, 1.0f}) {
    build.Sphere(Blob({side * 0.1f, -1.47f, 0}, {0.05f, 0.03f, 0.09f}), kSkin, 4, 8);
    Limb(build, {side * 0.1f, -1.45f, 0}, {side * 0.09f, -0.98f, 0.01f}, {side * 0.08f, -0.55f, 0}, 0.04f, 0.065f);
    Limb(build, {side * 0.2f, -0.11f, 0}, {side * 0.23f, -0.5f, 0.02f}, {side * 0.24f, -0.92f, 0}, 0.036f, 0.026f);
    Hand(build, {side * 0.245f, -0.96f, 0}, {side * 0.006f, -0.2f, 0});
  }
  build.Sphere(Blob({0, -0.55f, 0}, {0.15f, 0.09f, 0.09f}), kSkin);
  build.Tube({0, -0.55f, 0}, {0, -0.3f, 0}, 0.085f, 0.11f, kSkin, 10);
  build.Sphere(Blob({0, -0.22f, 0}, {0.15f, 0.17f, 0.095f}), kSkin);
  build.Sphere(Blob({0, -0.1f, 0}, {0.2f, 0.05f, 0.07f}), kSkin);
  build.Tube({0, -0.1f, 0}, {0, 0.0f, 0}, 0.036f, 0.03f, kSkin, 8);
  const glm::vec3 head(0, 0.07f, 0);
  const glm::vec3 radii(0.1f, 0.145f, 0.115f);
  build.Sphere(Blob(head, radii), kSkin, 10, 14);
  Face(build, head, radii, -1);
  Face(build, head, radii, 1);
  return mesh;
}

engine::MeshData HunchedCreature() {
  engine::MeshData mesh;
  MeshBuilder build(mesh);
  for (float side : {-1.0f, 1.0f}) {
    build.Sphere(Blob({side * 0.14f, -1.47f, 0.02f}, {0.05f, 0.03f, 0.09f}), kSkin, 4, 8);
    Limb(build, {side * 0.14f, -1.45f, 0.05f}, {side * 0.17f, -1.05f, -0.12f}, {side * 0.1f, -0.75f, 0.14f}, 0.045f, 0.07f);
    Limb(build, {side * 0.2f, -0.17f, -0.05f}, {side * 0.27f, -0.62f, -0.1f}, {side * 0.25f, -1.12f, -0.1f}, 0.04f, 0.028f);
    Hand(build, {side * 0.25f, -1.17f, -0.1f}, {side * 0.01f, -0.24f, -0.05f});
    // Shoulder blades standing out of the bent back.
    build.Sphere(Blob({side * 0.1f, -0.2f, 0.08f}, {0.07f, 0.08f, 0.03f}), kSkin, 5, 8);
  }
  const glm::vec3 spine[] = {{0, -0.75f, 0.14f}, {0, -0.47f, 0.12f}, {0, -0.25f, 0.03f}, {0, -0.13f, -0.07f}};
  const float thickness[] = {0.1f, 0.12f, 0.13f, 0.1f};
  for (int i = 0; i < 3; ++i) {
    build.Tube(spine[i], spine[i + 1], thickness[i], thickness[i + 1], kSkin, 10);
    build.Sphere(Blob(spine[i + 1], glm::vec3(thickness[i + 1])), kSkin, 6, 10);
  }
  for (int bump = 0; bump < 6; ++bump) {
    const float t = static_cast<float>(bump) / 5.0f;
    const glm::vec3 along = glm::mix(spine[0], spine[3], t) + glm::vec3(0, 0, 0.1f + 0.03f * (1 - std::abs(t - 0.5f) * 2));
    build.Sphere(Blob(along, glm::vec3(0.025f)), kSkin, 4, 6);
  }
  build.Tube({0, -0.13f, -0.07f}, {0, -0.04f, -0.14f}, 0.04f, 0.035f, kSkin, 8);
  const glm::vec3 head(0, 0.02f, -0.16f);
  const glm::vec3 radii(0.1f, 0.13f, 0.115f);
  build.Sphere(Blob(head, radii), kSkin, 10, 14);
  Face(build, head, radii, -1);
  Face(build, head, radii, 1);
  return mesh;
}

}  // namespace murk
