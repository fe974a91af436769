#include "content/visuals/DeathFaces.h"

#include <algorithm>
#include <cmath>

#include "content/visuals/Painting.h"
#include "engine/render/Noise.h"

namespace murk {
namespace {

using engine::TextureData;

constexpr int kSize = 320;
constexpr glm::vec3 kPinpoint{1.0f, 0.82f, 0.7f};

// What sets one face apart from the other, in places across the picture (y downwards).
struct FaceShape {
  glm::vec2 head;         // half width and half height of the skull
  float eyesApart;        // from the middle
  glm::vec2 socket;       // half size
  float eyeHeight;
  glm::vec2 mouth;        // half size
  float mouthHeight;
  float brow;             // how far the brow overhangs the sockets
  unsigned seed;
};

constexpr FaceShape kTall{{0.3f, 0.47f}, 0.13f, {0.075f, 0.06f}, 0.4f, {0.05f, 0.17f}, 0.74f, 0.0f, 61};
constexpr FaceShape kHunched{{0.44f, 0.4f}, 0.17f, {0.095f, 0.055f}, 0.44f, {0.15f, 0.075f}, 0.7f, 0.05f, 67};

float Smoothstep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// How far into a soft hollow the place is: 1 at its heart, 0 beyond `reach` of its size.
float Hollow(glm::vec2 place, glm::vec2 centre, glm::vec2 half, float reach) {
  return 1 - Smoothstep(0.55f, reach, glm::length((place - centre) / half));
}

// Pale, veined skin lit from above and in front, falling off to black at the skull's rim, with
// its sockets, cheeks and mouth sunk into it and a light deep in each socket.
glm::vec4 SkinAt(glm::vec2 place, glm::ivec2 pixel, const FaceShape& face, const engine::Noise& noise) {
  const glm::vec2 across = (place - glm::vec2(0.5f)) / face.head;
  const float rim = glm::dot(across, across);
  if (rim >= 1) return {0, 0, 0, 1};
  const glm::vec3 normal(across.x, -across.y, std::sqrt(1 - rim));
  const float light = std::max(0.0f, glm::dot(normal, glm::normalize(glm::vec3(0.1f, 0.55f, 0.8f))));
  glm::vec3 colour = glm::vec3(0.86f, 0.85f, 0.84f) * (0.7f + 0.4f * noise.Fractal(place * 6.0f, 6, 4));
  const float vein = std::abs(noise.Fractal(place * 8.0f + 3.0f, 8, 3) - 0.5f);
  colour = glm::mix(colour, glm::vec3(0.42f, 0.45f, 0.55f), Smoothstep(0.014f, 0.0f, vein) * 0.35f);
  float shade = 0.1f + 0.95f * light;
  glm::vec3 glow(0);
  for (const float side : {-1.0f, 1.0f}) {
    const glm::vec2 socket(0.5f + side * face.eyesApart, face.eyeHeight);
    shade *= 1 - 0.5f * Hollow(place, socket - glm::vec2(0, face.brow), face.socket * 1.6f, 1.6f);
    shade *= 1 - Hollow(place, socket, face.socket, 1.25f);
    shade *= 1 - 0.35f * Hollow(place, {0.5f + side * face.head.x * 0.55f, face.mouthHeight - 0.08f}, {0.07f, 0.1f}, 1.6f);
    const float r = glm::length(place - socket);
    glow += glm::vec3(kPinpoint) * (std::exp(-r * r / 0.00012f) + 0.35f * std::exp(-r * r / 0.0012f));
  }
  shade *= 1 - Hollow(place, {0.5f, face.mouthHeight}, face.mouth, 1.15f);
  const float grain = 1 + 0.1f * (engine::HashUnit(static_cast<unsigned>(pixel.x), static_cast<unsigned>(pixel.y), face.seed) - 0.5f);
  return {colour * shade * grain * Smoothstep(0, 0.2f, 1 - rim) + glow, 1};
}

TextureData Paint(const FaceShape& face) {
  TextureData picture(kSize, kSize, false);
  const engine::Noise noise(face.seed);
  PaintEach(picture, [&](glm::vec2 place, glm::ivec2 pixel) { return SkinAt(place, pixel, face, noise); });
  // Thin, yellowed teeth hang unevenly into the mouth from its upper edge.
  const glm::vec2 mouth(0.5f, face.mouthHeight);
  constexpr int kTeeth = 7;
  for (int tooth = 0; tooth < kTeeth; ++tooth) {
    const float x = mouth.x + face.mouth.x * (static_cast<float>(tooth) / (kTeeth - 1) * 1.4f - 0.7f);
    const float length = face.mouth.y * (0.3f + 0.45f * engine::HashUnit(static_cast<unsigned>(tooth), face.seed));
    const float top = mouth.y - face.mouth.y * 0.8f * std::sqrt(std::max(0.0f, 1 - std::pow((x - mouth.x) / face.mouth.x, 2.0f)));
    const float lean = (engine::HashUnit(static_cast<unsigned>(tooth), face.seed, 1) - 0.5f) * face.mouth.x * 0.25f;
    PaintShape(picture, [&](glm::vec2 p) { return SegmentDistance(p, {x, top}, {x + lean, top + length}, face.mouth.x * 0.045f); },
               {0.62f, 0.58f, 0.46f, 0.95f}, {x - 0.05f, top - 0.01f}, {x + 0.05f, top + length + 0.01f});
  }
  return picture;
}

}  // namespace

std::optional<TextureData> DeathFace(std::string_view name) {
  if (name == "face_tall") return Paint(kTall);
  if (name == "face_hunched") return Paint(kHunched);
  return std::nullopt;
}

}  // namespace murk
