/*
 * Paints object trees depth first and records where the pointer's targets landed. Paint and
 * PaintWorldCanvas each set the canvas, state, target list and scale that the private methods
 * read, so those methods work only beneath one of the two. PaintObject decides whether an object
 * is drawn and where, PaintSubtree draws its parts and then its children, and PaintParts picks the
 * routine for each part. Targets are added as things are drawn, so the last target containing a
 * point is the topmost one.
 */
#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Scene.h"
#include "engine/ui/Arrow.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gauge.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiColours.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/WorldCanvas.h"

namespace engine {
namespace {

using namespace ui_colours;

// Gives null for a disabled part as well as a missing one, so callers need a single test.
template <class T>
const T* Live(SceneObject& object) {
  const T* part = object.Get<T>();
  return part && part->enabled() ? part : nullptr;
}

// The far corner is held at or beyond the near one, so a box too small for the inset becomes
// empty, not inverted: 4 wide inset by 3 has width 0.
ScreenBox Inset(const ScreenBox& box, float by) { return {box.min + by, glm::max(box.max - by, box.min + by)}; }

// The largest box of the picture's shape inside `box`, in its middle: a picture is never stretched.
ScreenBox FittedBox(const ScreenBox& box, const TextureData& picture) {
  if (picture.width <= 0 || picture.height <= 0) return box;
  const glm::vec2 shape(static_cast<float>(picture.width), static_cast<float>(picture.height));
  // A 400x200 picture in a 100x100 box takes the smaller ratio, 0.25, and comes out 100x50.
  const glm::vec2 size = shape * std::min(box.size().x / shape.x, box.size().y / shape.y);
  return {box.centre() - size / 2.0f, box.centre() + size / 2.0f};
}

}  // namespace

void UiPainter::Paint(const Scene& scene, Canvas& canvas, const UiState& state, std::vector<UiTarget>& targets) {
  canvas_ = &canvas;
  state_ = &state;
  targets_ = &targets;
  targets.clear();
  const glm::vec2 screen = canvas.size();
  frame_ = LayoutFrameFor(screen);
  scale_ = frame_.scale;
  for (const auto& root : scene.roots()) PaintObject(*root, {{0, 0}, screen});
}

void UiPainter::PaintWorldCanvas(const WorldCanvas& panel, Canvas& canvas, const UiState& state) {
  canvas_ = &canvas;
  state_ = &state;
  std::vector<UiTarget> none;  // the pointer works no panel: the gaze does
  targets_ = &none;
  const glm::vec2 pixels = canvas.size();
  // A canvas 1024 pixels wide for a panel 512 wide gives a scale of 2; a panel without width gives
  // 0 and avoids the division.
  scale_ = panel.size.x > 0 ? pixels.x / panel.size.x : 0;
  // World panels use the wide placements whatever their shape.
  frame_ = {scale_, false};
  // Starts at PaintSubtree because PaintObject turns away any object with a WorldCanvas. The
  // panel's own object therefore fills the canvas, and a world canvas nested below it is still
  // left out.
  PaintSubtree(panel.object(), {{0, 0}, pixels});
  // The list is local to this call, so the pointer must not outlive it.
  targets_ = nullptr;
}

void UiPainter::PaintObject(SceneObject& object, const ScreenBox& parent) {
  // The object's own flag is enough here: the walk does not go below an inactive object.
  if (!object.activeSelf() || object.Get<WorldCanvas>()) return;
  const UiRect* rect = object.Get<UiRect>();
  if (rect && !rect->ShownOn(frame_.tall)) return;
  PaintSubtree(object, rect ? Place(*rect, parent, frame_) : parent);
}

void UiPainter::PaintSubtree(SceneObject& object, const ScreenBox& box) {
  PaintParts(object, box);
  for (const auto& child : object.children()) PaintObject(*child, box);
}

glm::mat4 PanelPlacement(const WorldCanvas& panel) {
  // The scale applies first, sizing the unit square in the panel's own space before the object's
  // transform places it in the world.
  return panel.object().localToWorld() * glm::scale(glm::mat4(1), glm::vec3(panel.metres(), 1));
}

void UiPainter::PaintParts(SceneObject& object, const ScreenBox& box) {
  if (const Panel* panel = Live<Panel>(object)) {
    canvas_->Fill(box, panel->colour);
    canvas_->Outline(box, panel->borderWidth * scale_, panel->border);
    // Before its children's targets, so they stay on top of it.
    if (panel->blocksPointer) targets_->push_back({Ref<SceneObject>(object), box});
  }
  if (const Image* image = Live<Image>(object); image && !image->picture.empty())
    canvas_->DrawPicture(box, image->picture, glm::vec4(1), std::clamp(image->fillAmount, 0.0f, 1.0f));
  if (const RawImage* raw = Live<RawImage>(object)) canvas_->DrawRaw(raw->pixels ? FittedBox(box, *raw->pixels) : box, *raw);
  if (const Arrow* arrow = Live<Arrow>(object)) PaintArrow(*arrow, box);
  if (Live<Gauge>(object)) PaintGauge(object, box);
  if (Live<Button>(object)) PaintButton(object, box);
  // A toggle and a text field place their own label text; anything else shows its label as it is.
  if (Live<Toggle>(object))
    PaintToggle(object, box);
  else if (Live<TextField>(object))
    PaintTextField(object, box);
  else
    PaintLabel(object, box);
}

// A point with a notch at its back, so the way it points reads at a glance.
void UiPainter::PaintArrow(const Arrow& arrow, const ScreenBox& box) {
  const float radians = glm::radians(arrow.angle);
  // Angle 0 points up and 90 points right, since sine feeds x and cosine feeds y; `side` is the
  // direction to the arrow's right.
  const glm::vec2 ahead(std::sin(radians), std::cos(radians));
  const glm::vec2 side(ahead.y, -ahead.x);
  const glm::vec2 centre = box.centre();
  const float reach = std::min(box.size().x, box.size().y) / 2;
  const glm::vec2 tip = centre + ahead * reach;
  const glm::vec2 notch = centre - ahead * (reach * 0.35f);
  const glm::vec2 left = centre - ahead * reach - side * (reach * 0.8f);
  const glm::vec2 right = centre - ahead * reach + side * (reach * 0.8f);
  // The two halves share the edge from tip to notch. The back corners lie a full reach behind the
  // centre and the notch only 0.35 of it, which cuts the hollow.
  canvas_->Triangle(tip, notch, left, arrow.colour);
  canvas_->Triangle(tip, right, notch, arrow.colour);
}

void UiPainter::PaintButton(SceneObject& object, const ScreenBox& box) {
  const Button& button = *object.Get<Button>();
  const bool hot = button.interactable && state_->hovered == &object;
  const bool down = button.interactable && state_->pressed == &object;
  canvas_->Fill(box, down ? kControlPressed : hot ? kControlHover : kControlFill);
  canvas_->Outline(box, 2 * scale_, hot || down ? kControlRimHot : kControlRim);
  // A button that is not interactable adds no target, so the pointer finds whatever target lies
  // beneath it.
  if (button.interactable) targets_->push_back({Ref<SceneObject>(object), box});
}

void UiPainter::PaintToggle(SceneObject& object, const ScreenBox& box) {
  const Toggle& toggle = *object.Get<Toggle>();
  // In a box 40 high the check is 28 square and centred vertically, and the label starts 11.2 to
  // its right.
  const float side = box.size().y * 0.7f;
  const glm::vec2 corner(box.min.x, box.centre().y - side / 2);
  const ScreenBox check{corner, corner + side};
  canvas_->Fill(check, state_->hovered == &object ? kControlHover : kControlFill);
  canvas_->Outline(check, 2 * scale_, kControlRimHot);
  if (toggle.isOn()) canvas_->Fill(Inset(check, side * 0.22f), kAlarm);
  PaintLabel(object, {{check.max.x + side * 0.4f, box.min.y}, box.max});
  // The whole box is the target, so the label works the toggle as well as the check does.
  targets_->push_back({Ref<SceneObject>(object), box});
}

void UiPainter::PaintGauge(SceneObject& object, const ScreenBox& box) {
  const Gauge& gauge = *object.Get<Gauge>();
  const float span = gauge.maxValue - gauge.minValue;
  // An empty or reversed range shows as empty instead of dividing by zero; a value of 5 in 0 to 20
  // fills 0.25.
  const float fraction = span > 0 ? std::clamp((gauge.value - gauge.minValue) / span, 0.0f, 1.0f) : 0.0f;
  canvas_->Fill(box, kTrack);
  const ScreenBox inner = Inset(box, 3 * scale_);
  // A display-only gauge shifts from pale to the alarm colour as it fills; one the player can drag
  // stays pale.
  const glm::vec4 fill = gauge.interactable ? kPale : glm::mix(kPale, kAlarm, fraction);
  canvas_->Fill({inner.min, {inner.min.x + inner.size().x * fraction, inner.max.y}}, fill);
  canvas_->Outline(box, 2 * scale_, kControlRim);
  if (!gauge.interactable) return;
  // The knob is centred on the end of the fill, so it follows the same fraction.
  const glm::vec2 knob(inner.min.x + inner.size().x * fraction, box.centre().y);
  canvas_->Disc(knob, box.size().y * 0.75f, state_->pressed == &object ? kAlarm : kPale);
  targets_->push_back({Ref<SceneObject>(object), box});
}

void UiPainter::PaintTextField(SceneObject& object, const ScreenBox& box) {
  const TextField& field = *object.Get<TextField>();
  // Editing is matched on the TextField itself, whereas hover and press are matched on the object.
  const bool editing = state_->editing == &field;
  canvas_->Fill(box, {0.02f, 0.02f, 0.02f, 0.88f});
  canvas_->Outline(box, 2 * scale_, editing ? kControlRimHot : kControlRim);
  const Label* label = Live<Label>(object);
  // Without a label to give a font size, the text is half the box's height: the scale cancels out,
  // so 40 pixels high gives 20.
  TextStyle style{.size = (label ? static_cast<float>(label->fontSize) : box.size().y / (2 * scale_)) * scale_,
                  .colour = field.text.empty() ? kPlaceholder : kPale,
                  .align = TextAlign::Left,
                  .shadow = false,
                  .wrap = false};
  const ScreenBox inner = Inset(box, 12 * scale_);
  // Drawing and measuring both use the masked form, so the highlight is as wide as the marks on
  // screen.
  const std::string shown = field.shown();
  if (editing && field.allSelected) {
    const float half = style.size * 0.6f;
    const float width = canvas_->MeasureText(shown, style).x;
    canvas_->Fill({{inner.min.x, box.centre().y - half}, {inner.min.x + width, box.centre().y + half}}, kControlRimHot);
  }
  canvas_->Text(inner, field.text.empty() ? field.placeholder : shown, style);
  // The caret is left out while everything is selected, as the highlight already shows what typing
  // will replace.
  if (editing && state_->caretShown && !field.allSelected) {
    const std::string before = field.shownBeforeCaret();
    // Measuring the shown text before the caret, not the raw text, keeps the caret in line in a
    // masked field; an empty prefix counts as width 0.
    const float x = inner.min.x + (before.empty() ? 0 : canvas_->MeasureText(before, style).x) + 2 * scale_;
    const float half = style.size * 0.6f;
    canvas_->Fill({{x, box.centre().y - half}, {x + 2 * scale_, box.centre().y + half}}, kPale);
  }
  targets_->push_back({Ref<SceneObject>(object), box});
}

void UiPainter::PaintLabel(SceneObject& object, const ScreenBox& box) {
  const Label* label = Live<Label>(object);
  if (!label || label->text.empty()) return;
  glm::vec4 colour = label->color;
  // The label of a button that cannot be pressed is dimmed through its opacity: an alpha of 1
  // becomes 0.45.
  if (const Button* button = Live<Button>(object); button && !button->interactable) colour.a *= 0.45f;
  canvas_->Text(box, label->text,
                {.size = static_cast<float>(label->fontSize) * scale_,
                 .colour = colour,
                 .align = label->alignment,
                 .face = label->bold ? TextFace::Bold : TextFace::Regular});
}

}  // namespace engine
