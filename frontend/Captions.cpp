#include "frontend/Captions.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "content/visuals/Palette.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "platform/Host.h"
#include "progress/Keys.h"
#include "progress/PlayerSettings.h"

namespace murk {
namespace {

// The arrow stands `radius` from the centre, its text beyond it, pushed sideways by half its width
// when the arrow points aside; where that is taken either moves along the arrow's line by a step at a
// time, first in toward the centre.
constexpr float kTextGap = 70;
constexpr float kTextHalfWidth = 230;
constexpr float kTextStep = 20;
constexpr float kFarthestText = 600;

// Laid out on the reference screen, where the hud's edges are nearest the centre.
const glm::vec2 kScreenCentre = engine::kReferenceScreen / 2.0f;

engine::ScreenBox BoxAround(glm::vec2 offset, glm::vec2 size) {
  const glm::vec2 centre = kScreenCentre + offset;
  return {centre - size / 2.0f, centre + size / 2.0f};
}

bool Overlap(const engine::ScreenBox& a, const engine::ScreenBox& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

glm::vec2 WayOf(const LiveCaption& caption) {
  const float radians = glm::radians(caption.angle);
  return {std::sin(radians), std::cos(radians)};
}

// The nearest place to `preferred` along `line` (first in toward the centre, then out) where a box of
// `size`, moved `aside`, covers nothing `taken`; empty when there is none.
std::optional<glm::vec2> ClearAlong(glm::vec2 line, glm::vec2 aside, float preferred, glm::vec2 size,
                                    const std::vector<engine::ScreenBox>& taken) {
  const auto clear = [&](float reach) {
    const engine::ScreenBox box = BoxAround(line * reach + aside, size);
    return std::none_of(taken.begin(), taken.end(), [&](const engine::ScreenBox& other) { return Overlap(box, other); });
  };
  if (clear(preferred)) return line * preferred + aside;
  for (float reach = preferred - kTextStep; reach >= 0; reach -= kTextStep)
    if (clear(reach)) return line * reach + aside;
  for (float reach = preferred + kTextStep; reach <= kFarthestText; reach += kTextStep)
    if (clear(reach)) return line * reach + aside;
  return std::nullopt;
}

}  // namespace

void Captions::AfterFrame() {
  live_.clear();
  if (settings_.Changed(host_->prefs)) on_ = PlayerSettingOn(host_->prefs, keys::kCaptions);
  // The setting first: finding the main camera walks the scene.
  const engine::Camera* camera = on_ ? engine::MainCamera(scene()) : nullptr;
  if (camera) live_ = FindLiveCaptions(scene(), camera->object());
  std::vector<engine::ScreenBox> taken;
  for (const engine::Ref<engine::SceneObject>& indicator : avoid)
    if (indicator && indicator->activeInHierarchy()) taken.push_back(engine::ScreenBoxOf(*indicator, engine::kReferenceScreen));
  const std::size_t shown = std::min(marks.size(), live_.size());
  for (std::size_t i = 0; i < marks.size(); ++i)
    if (marks[i].holder) marks[i].holder->SetActive(i < shown);
  // The arrows first, the loudest first, then the texts around them.
  for (std::size_t i = 0; i < shown; ++i) PlaceArrow(marks[i], live_[i], taken);
  for (std::size_t i = 0; i < shown; ++i) Show(marks[i], live_[i], taken);
}

void Captions::PlaceArrow(const Mark& mark, const LiveCaption& caption, std::vector<engine::ScreenBox>& taken) const {
  if (!mark.arrow || !mark.arrowPlace) return;
  const std::optional<glm::vec2> place =
      caption.placed ? ClearAlong(WayOf(caption), glm::vec2(0), radius, mark.arrowPlace->size, taken) : std::nullopt;
  mark.arrow->SetEnabled(place.has_value());
  if (!place) return;
  mark.arrowPlace->offset = *place;
  taken.push_back(BoxAround(*place, mark.arrowPlace->size));
}

void Captions::Show(const Mark& mark, const LiveCaption& caption, std::vector<engine::ScreenBox>& taken) const {
  glm::vec4 colour = caption.what == CaptionKind::StrikeWarning ? palette::kBlood : palette::kBone;
  colour.a = caption.opacity;
  const glm::vec2 way = WayOf(caption);
  if (mark.arrow) {
    mark.arrow->angle = caption.angle;
    mark.arrow->colour = colour;
  }
  if (!mark.text || !mark.textPlace) return;
  mark.text->text = caption.text;
  mark.text->color = colour;
  // Not placed, the text stands below the centre. With no clear place it is left out rather than
  // drawn over another; the arrow still points the way.
  const glm::vec2 size = mark.textPlace->size;
  const glm::vec2 down(0, -1);
  std::optional<glm::vec2> place;
  if (!caption.placed)
    place = ClearAlong(down, glm::vec2(0), radius, size, taken);
  else if (textUnderArrow)
    place = ClearAlong(down, mark.arrowPlace ? mark.arrowPlace->offset : way * radius,
                       (mark.arrowPlace ? mark.arrowPlace->size.y : 0) / 2 + size.y / 2, size, taken);
  else
    place = ClearAlong(way, glm::vec2(way.x * kTextHalfWidth, 0), radius + kTextGap, size, taken);
  mark.text->SetEnabled(place.has_value());
  if (!place) return;
  mark.textPlace->offset = *place;
  taken.push_back(BoxAround(*place, mark.textPlace->size));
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
