/*
 * Draws the on-screen sticks and look pads of a scene straight from their components, keeping no
 * state of its own. DrawTouchControls walks the objects and hands each live control to its own
 * drawing function, which works out the place and size from the canvas each time, so a resized
 * window needs no extra step.
 */
#include "app/window/TouchControls.h"

#include <algorithm>

#include "controls/TouchJoystick.h"
#include "controls/TouchLookPad.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

namespace murk {
namespace {

constexpr glm::vec4 kRing{0.93f, 0.9f, 0.82f, 0.35f};
constexpr glm::vec4 kBase{0, 0, 0, 0.22f};
constexpr glm::vec4 kKnob{0.93f, 0.9f, 0.82f, 0.55f};
constexpr glm::vec4 kHeld{0.93f, 0.9f, 0.82f, 0.8f};
constexpr glm::vec4 kPadIdle{0.93f, 0.9f, 0.82f, 0.12f};
constexpr float kKnobShare = 0.42f;  // of the stick's radius
constexpr float kPadRing = 72;       // reference pixels

void DrawStick(const TouchJoystick& stick, engine::Canvas& canvas) {
  const auto [center, radius] = stick.PlacedOn(canvas.size());
  // Written this way round, the test also turns away a radius that is not a number.
  if (!(radius > 0)) return;
  const glm::vec2 value(stick.horizontal(), stick.vertical());
  const bool held = value != glm::vec2(0);
  const float ringWidth = std::max(2.0f, radius * 0.03f);
  canvas.Disc(center, radius, kBase);
  canvas.Disc(center, radius, kRing, ringWidth);
  // At full push the knob's rim just meets the ring: with radius 100 its centre moves 58 and its
  // own radius is 42.
  canvas.Disc(center + value * radius * (1 - kKnobShare), radius * kKnobShare, held ? kHeld : kKnob);
}

void DrawPad(const TouchLookPad& pad, engine::Canvas& canvas) {
  // The area is in shares of the canvas and is cut to it first, so the ring sits in the middle of
  // the visible part: 0.5 to 1.2 across becomes 0.5 to 1, centred at 0.75.
  const glm::vec2 low = glm::max(pad.area.min, glm::vec2(0)) * canvas.size();
  const glm::vec2 high = glm::min(pad.area.max, glm::vec2(1)) * canvas.size();
  if (high.x <= low.x || high.y <= low.y) return;
  const float radius = kPadRing * engine::CanvasScale(canvas.size());
  canvas.Disc((low + high) * 0.5f, radius, pad.active() ? kHeld : kPadIdle, std::max(2.0f, radius * 0.05f));
}

}  // namespace

void DrawTouchControls(const engine::Scene& scene, engine::Canvas& canvas) {
  scene.ForEachObject([&](engine::SceneObject& object) {
    if (const TouchLookPad* pad = object.Get<TouchLookPad>(); pad && pad->live()) DrawPad(*pad, canvas);
    if (const TouchJoystick* stick = object.Get<TouchJoystick>(); stick && stick->live()) DrawStick(*stick, canvas);
  });
}

}  // namespace murk
