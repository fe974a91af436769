#include "content/visuals/CreatureMeshes.h"

#include "content/visuals/Blob.h"
#include "content/visuals/Limb.h"
#include "engine/render/MeshBuilder.h"

namespace murk {
namespace {

using engine::MeshBuilder;

constexpr glm::vec4 kSkin{1, 1, 1, 0};
constexpr glm::vec4 kHollow{0.015f, 0.01f, 0.01f, 0};
constexpr glm::vec4 kPinpoint{1.0f, 0.82f, 0.7f, 1};

// Where each figure's eyes are, between them on the face's surface.
constexpr glm::vec3 kTallFace{0, 0.62f, 0.12f};
constexpr glm::vec3 kHunchedFace{0, -0.43f, 0.51f};

// Hollow eyes with a pinpoint of light in each, and a long gaping mouth, on one side of the head
// (`side` +1 for the front, -1 for the back).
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

// A bony limb of bare skin, its joint knobbed.
void Bone(MeshBuilder& build, glm::vec3 from, glm::vec3 joint, glm::vec3 to, float thick, float thin) {
  Limb(build, from, joint, to, {.thick = thick, .thin = thin, .colour = kSkin, .segments = 7, .rounded = true});
}

// The head behind the face's place, its face on the front; its centre.
glm::vec3 Head(MeshBuilder& build, glm::vec3 face, glm::vec3 radii) {
  const glm::vec3 head = face - glm::vec3(0, 0.15f * radii.y, radii.z);
  build.Sphere(Blob(head, radii), kSkin, 10, 14);
  Face(build, head, radii, 1);
  return head;
}

}  // namespace

// Thin and towering: its face looks down from above the player's eyes, the arms hang to its knees.
engine::MeshData TallCreature() {
  engine::MeshData mesh;
  MeshBuilder build(mesh);
  for (float side : {-1.0f, 1.0f}) {
    build.Sphere(Blob({side * 0.09f, -1.47f, 0.03f}, {0.045f, 0.03f, 0.1f}), kSkin, 4, 8);
    Bone(build, {side * 0.09f, -0.42f, 0}, {side * 0.085f, -0.95f, 0.015f}, {side * 0.08f, -1.44f, 0}, 0.055f, 0.03f);
    Bone(build, {side * 0.19f, 0.2f, 0}, {side * 0.22f, -0.3f, 0.03f}, {side * 0.23f, -0.82f, 0.02f}, 0.035f, 0.024f);
    Hand(build, {side * 0.235f, -0.86f, 0.02f}, {side * 0.005f, -0.28f, 0.02f});
  }
  build.Sphere(Blob({0, -0.4f, 0}, {0.13f, 0.08f, 0.08f}), kSkin);
  build.Tube({0, -0.4f, 0}, {0, -0.15f, 0}, 0.07f, 0.1f, kSkin, 10);
  build.Sphere(Blob({0, 0.02f, 0}, {0.14f, 0.2f, 0.09f}), kSkin);
  build.Sphere(Blob({0, 0.2f, 0}, {0.19f, 0.045f, 0.065f}), kSkin);
  build.Tube({0, 0.22f, 0}, {0, 0.48f, 0.02f}, 0.035f, 0.03f, kSkin, 8);
  const glm::vec3 radii(0.085f, 0.15f, 0.1f);
  Face(build, Head(build, kTallFace, radii), radii, -1);
  return mesh;
}

// Bent low over its own knees, the head thrust at the player below the player's chin, knuckles on
// the floor and a swollen back rising behind the head, with a second face in it.
engine::MeshData HunchedCreature() {
  engine::MeshData mesh;
  MeshBuilder build(mesh);
  for (float side : {-1.0f, 1.0f}) {
    build.Sphere(Blob({side * 0.2f, -1.47f, 0}, {0.05f, 0.03f, 0.1f}), kSkin, 4, 8);
    Bone(build, {side * 0.13f, -0.85f, -0.12f}, {side * 0.24f, -1.1f, 0.12f}, {side * 0.2f, -1.44f, 0}, 0.06f, 0.035f);
    Bone(build, {side * 0.24f, -0.42f, 0.16f}, {side * 0.36f, -0.85f, 0.3f}, {side * 0.3f, -1.3f, 0.34f}, 0.045f, 0.03f);
    Hand(build, {side * 0.3f, -1.34f, 0.34f}, {side * 0.02f, -0.1f, 0.08f});
  }
  build.Sphere(Blob({0, -0.83f, -0.14f}, {0.16f, 0.1f, 0.1f}), kSkin);
  const glm::vec3 spine[] = {{0, -0.8f, -0.14f}, {0, -0.52f, -0.12f}, {0, -0.36f, 0}, {0, -0.38f, 0.16f}};
  const float thickness[] = {0.11f, 0.14f, 0.15f, 0.12f};
  for (int i = 0; i < 3; ++i) {
    build.Tube(spine[i], spine[i + 1], thickness[i], thickness[i + 1], kSkin, 10);
    build.Sphere(Blob(spine[i + 1], glm::vec3(thickness[i + 1])), kSkin, 6, 10);
  }
  const glm::vec3 hump(0, -0.36f, -0.04f);
  const glm::vec3 humpRadii(0.2f, 0.15f, 0.17f);
  build.Sphere(Blob(hump, humpRadii), kSkin, 10, 14);
  for (int bump = 0; bump < 6; ++bump) {
    const float angle = 0.5f + static_cast<float>(bump) * 0.36f;  // over the top of the hump, back to front
    build.Sphere(Blob(hump + glm::vec3(0, std::sin(angle) * humpRadii.y, -std::cos(angle) * humpRadii.z), glm::vec3(0.025f)),
                 kSkin, 4, 6);
  }
  build.Sphere(Blob({0, -0.42f, 0.16f}, {0.24f, 0.07f, 0.08f}), kSkin);
  build.Tube({0, -0.4f, 0.2f}, {0, -0.44f, 0.32f}, 0.05f, 0.045f, kSkin, 8);
  Head(build, kHunchedFace, {0.11f, 0.12f, 0.11f});
  Face(build, hump, humpRadii, -1);
  return mesh;
}

}  // namespace murk
