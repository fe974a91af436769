/*
 * Paints the HUD's icons in code and hands them out by name. HudPicture picks a painter, which
 * fills a fresh picture and returns it; all but the gaze fill, which is worked out pixel by pixel,
 * lay shapes over one another, so later calls cover earlier ones and their order matters. A shape
 * is a signed distance, negative inside, over places running from 0 to 1 with y downwards. The
 * larger of two distances keeps only their overlap, and subtracting a constant widens a shape.
 */
#include "content/visuals/HudPictures.h"

#include <algorithm>
#include <cmath>

#include "content/visuals/Painting.h"
#include "content/visuals/Palette.h"

namespace murk {
namespace {

using engine::TextureData;
using palette::kBone;

// Shapes are placed in fractions of the picture, so changing this alters the resolution and not
// the layout.
constexpr int kSize = 128;
constexpr glm::vec4 kInk{0.04f, 0.03f, 0.03f, 0.9f};

// An almond: where two wide circles overlap.
float AlmondDistance(glm::vec2 place, float halfWidth, float halfHeight) {
  // Chosen so the circles cross exactly at the almond's corners: 0.42 by 0.22 gives a radius of
  // 0.511 and centres 0.291 off the middle. `halfHeight` must not be zero.
  const float radius = (halfWidth * halfWidth + halfHeight * halfHeight) / (2 * halfHeight);
  const glm::vec2 centre(0.5f, 0.5f);
  const float offset = radius - halfHeight;
  return std::max(CircleDistance(place, centre + glm::vec2(0, offset), radius),
                  CircleDistance(place, centre - glm::vec2(0, offset), radius));
}

TextureData OpenEye(glm::vec4 iris, bool bloodshot) {
  TextureData picture(kSize, kSize, false);
  PaintShape(picture, [](glm::vec2 p) { return AlmondDistance(p, 0.47f, 0.27f); }, kInk);
  PaintShape(picture, [](glm::vec2 p) { return AlmondDistance(p, 0.42f, 0.22f); }, kBone);
  if (bloodshot)
    for (int vein = 0; vein < 6; ++vein) {
      // Six steps of 1.05 come to about a full turn, which spreads the veins evenly. The steeper
      // ones reach in under the iris, so it has to be painted after them.
      const float angle = 0.4f + static_cast<float>(vein) * 1.05f;
      const glm::vec2 from = glm::vec2(0.5f) + glm::vec2(std::cos(angle), std::sin(angle) * 0.45f) * 0.38f;
      const glm::vec2 to = glm::vec2(0.5f) + glm::vec2(std::cos(angle), std::sin(angle) * 0.45f) * 0.2f;
      PaintShape(picture, [&](glm::vec2 p) { return std::max(SegmentDistance(p, from, to, 0.008f), AlmondDistance(p, 0.42f, 0.22f)); },
                 {0.7f, 0.08f, 0.06f, 0.9f});
    }
  // Cuts a disc off at the lids should it outgrow the opening; the iris, at 0.17 against a half
  // height of 0.22, still fits.
  const auto insideLids = [](float distance, glm::vec2 p) { return std::max(distance, AlmondDistance(p, 0.42f, 0.22f)); };
  PaintShape(picture, [&](glm::vec2 p) { return insideLids(CircleDistance(p, {0.5f, 0.5f}, 0.17f), p); }, iris);
  PaintShape(picture, [&](glm::vec2 p) { return insideLids(CircleDistance(p, {0.5f, 0.5f}, 0.075f), p); }, kInk);
  PaintShape(picture, [](glm::vec2 p) { return CircleDistance(p, {0.545f, 0.455f}, 0.028f); }, {1, 1, 1, 0.9f});
  return picture;
}

TextureData ShutEye() {
  TextureData picture(kSize, kSize, false);
  // The lid's edge, a low arc, with lashes hanging from it.
  const auto lid = [](glm::vec2 p) {
    // A ring of radius 0.5 around a point near the top edge: its lowest point lies at y 0.55, and
    // its upper half falls outside the picture.
    const float arc = std::abs(glm::length(p - glm::vec2(0.5f, 0.05f)) - 0.5f);
    return std::max(arc - 0.03f, std::abs(p.x - 0.5f) - 0.42f);
  };
  PaintShape(picture, [&](glm::vec2 p) { return lid(p) - 0.02f; }, kInk);
  PaintShape(picture, lid, kBone);
  for (int lash = -3; lash <= 3; ++lash) {
    // Starts from a quarter turn, straight down, and fans out to 0.66 radians either side.
    const float angle = 1.5708f + static_cast<float>(lash) * 0.22f;
    const glm::vec2 root = glm::vec2(0.5f, 0.05f) + glm::vec2(-std::cos(angle), std::sin(angle)) * 0.5f;
    const glm::vec2 tip = root + glm::vec2(-std::cos(angle), std::sin(angle)) * 0.12f;
    PaintShape(picture, [&](glm::vec2 p) { return SegmentDistance(p, root, tip, 0.016f); }, kInk);
    PaintShape(picture, [&](glm::vec2 p) { return SegmentDistance(p, root, tip, 0.009f); }, kBone);
  }
  return picture;
}

TextureData WarningSign() {
  TextureData picture(kSize, kSize, false);
  // Signed distance to a triangle: the nearest edge, negative when the point is on the inner side of all three.
  const auto triangle = [](glm::vec2 p, float grow) {
    const glm::vec2 a(0.5f, 0.1f), b(0.92f, 0.86f), c(0.08f, 0.86f);
    const float ab = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    const float bc = (c.x - b.x) * (p.y - b.y) - (c.y - b.y) * (p.x - b.x);
    const float ca = (a.x - c.x) * (p.y - c.y) - (a.y - c.y) * (p.x - c.x);
    // Accepts either sign, so the corners may be listed in either direction.
    const bool in = (ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0);
    const float edge = std::min({SegmentDistance(p, a, b, 0), SegmentDistance(p, b, c, 0), SegmentDistance(p, c, a, 0)});
    return (in ? -edge : edge) - grow;
  };
  PaintShape(picture, [&](glm::vec2 p) { return triangle(p, 0.05f); }, kInk);
  PaintShape(picture, [&](glm::vec2 p) { return triangle(p, 0.0f); }, {0.95f, 0.66f, 0.12f, 1});
  PaintShape(picture, [](glm::vec2 p) { return SegmentDistance(p, {0.5f, 0.36f}, {0.5f, 0.62f}, 0.045f); }, kInk);
  PaintShape(picture, [](glm::vec2 p) { return CircleDistance(p, {0.5f, 0.74f}, 0.05f); }, kInk);
  return picture;
}

// Three dots on a dark card: the news picture is on its way.
TextureData NewsLoading() {
  TextureData picture(kSize, kSize, false);
  PaintShape(picture, [](glm::vec2 p) { return BoxDistance(p, {0.5f, 0.5f}, {0.46f, 0.34f}); }, kInk);
  for (int dot = 0; dot < 3; ++dot) {
    const glm::vec2 centre(0.3f + 0.2f * static_cast<float>(dot), 0.5f);
    PaintShape(picture, [centre](glm::vec2 p) { return CircleDistance(p, centre, 0.05f); }, kBone);
  }
  return picture;
}

// The gaze fill: a dim red wash that grows over a button, darker at its edge so the text stays read.
TextureData GazeFill() {
  TextureData picture(kSize, kSize / 4, false);
  PaintEach(picture, [](glm::vec2 place, glm::ivec2) {
    // The picture is four times as wide as high, so the quarter keeps the border even: 0.02 of 128
    // pixels across equals 0.08 of 32 down, about 2.6 pixels.
    const float edge = std::min(std::min(place.x, 1 - place.x), std::min(place.y, 1 - place.y) * 0.25f);
    return glm::vec4(0.55f, 0.06f, 0.05f, edge < 0.02f ? 0.9f : 0.6f);
  });
  return picture;
}

}  // namespace

// Names must match exactly; any other gives nullopt. Each call paints the picture anew.
std::optional<TextureData> HudPicture(std::string_view name) {
  if (name == "eye_unseen") return ShutEye();
  if (name == "eye_seen") return OpenEye({0.62f, 0.04f, 0.05f, 1}, true);
  if (name == "eye_exit") return OpenEye({0.15f, 0.7f, 0.35f, 1}, false);
  if (name == "warning") return WarningSign();
  if (name == "news_loading") return NewsLoading();
  if (name == "gaze_fill") return GazeFill();
  return std::nullopt;
}

}  // namespace murk
