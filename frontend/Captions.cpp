/*
 * Rebuilds the list of live captions after each frame and lays it onto the fixed marks by index.
 * The list comes loudest first, so a caption can change marks as loudness shifts, and captions
 * beyond the last mark are not drawn.
 */
#include "frontend/Captions.h"

#include <cmath>

#include "content/visuals/Palette.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "platform/Host.h"
#include "progress/Keys.h"
#include "progress/PlayerSettings.h"

namespace murk {
namespace {

// The text sits beyond its arrow, pushed sideways by half its width when the arrow points aside.
constexpr float kTextGap = 70;
constexpr float kTextHalfWidth = 230;

}  // namespace

void Captions::AfterFrame() {
  live_.clear();
  const engine::Camera* camera = engine::MainCamera(scene());
  // The camera's object is the listener. With no camera the list stays empty, which switches the
  // marks off below.
  if (camera && PlayerSettingOn(host_->prefs, keys::kCaptions)) live_ = FindLiveCaptions(scene(), camera->object());
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const Mark& mark = marks[i];
    if (!mark.holder) continue;
    mark.holder->SetActive(i < live_.size());
    if (i < live_.size()) Show(mark, live_[i]);
  }
}

void Captions::Show(const Mark& mark, const LiveCaption& caption) const {
  glm::vec4 colour = caption.what == CaptionKind::StrikeWarning ? palette::kBlood : palette::kBone;
  colour.a = caption.opacity;
  const float radians = glm::radians(caption.angle);
  // Angles count clockwise from up, so sine gives x: 0 degrees is (0, 1) and 90 is (1, 0).
  const glm::vec2 way(std::sin(radians), std::cos(radians));
  if (mark.arrow) {
    mark.arrow->angle = caption.angle;
    mark.arrow->colour = colour;
    mark.arrow->SetEnabled(caption.placed);
  }
  if (mark.arrowPlace) mark.arrowPlace->offset = way * radius;
  if (mark.text) {
    mark.text->text = caption.text;
    mark.text->color = colour;
  }
  // With radius 250, text at 90 degrees lies 250 + 70 + 230 = 550 to the right; at 0 degrees it
  // lies 320 up, with no sideways push.
  if (mark.textPlace)
    mark.textPlace->offset = caption.placed ? way * (radius + kTextGap) + glm::vec2(way.x * kTextHalfWidth, 0)
                                            : glm::vec2(0, -radius);
}

void Captions::Describe(engine::StateWriter& out) const { out.Field("shown", static_cast<int>(live_.size())); }

const Captions* Captions::Find(const engine::Scene& scene) {
  const Captions* found = nullptr;
  scene.ForEachObject([&found](engine::SceneObject& object) {
    if (!found) found = object.Get<Captions>();
  });
  return found;
}

}  // namespace murk
