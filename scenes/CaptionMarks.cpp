/*
 * Builds the caption layer under the hud: a full-size object with a `Captions` part and a fixed
 * pool of marks. Each mark is an arrow and a text box in a holder of its own, created hidden, so
 * none shows until its holder is activated.
 */
#include "scenes/CaptionMarks.h"

#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Anchors.h"
#include "frontend/Captions.h"
#include "scenes/SceneKit.h"

namespace murk {
namespace {

// Sounds that may be heard together: the exit's call, the creature, the figure's whispers, and one more.
constexpr int kMarks = 4;
constexpr float kArrowSide = 58;
constexpr glm::vec2 kTextBox{460, 60};
constexpr int kTextSize = 32;

Captions::Mark AddMark(engine::Scene& scene, engine::SceneObject& captions, int number) {
  engine::SceneObject& holder = scene.Create("caption" + std::to_string(number), &captions);
  holder.Add<engine::UiRect>(engine::UiRect::Fill());
  engine::SceneObject& arrow = scene.Create("arrow", &holder);
  Place(arrow, engine::anchors::kCentre, {0, 0}, {kArrowSide, kArrowSide});
  engine::Label& text = AddLabel(scene, holder, "text", "", kTextSize);
  text.bold = true;
  Place(text.object(), engine::anchors::kCentre, {0, 0}, kTextBox);
  holder.SetActive(false);
  // The values go in by position, so their order must match what `Captions::Mark` expects.
  return {holder, arrow.Add<engine::Arrow>(), arrow.Get<engine::UiRect>(), text, text.object().Get<engine::UiRect>()};
}

}  // namespace

Captions& AddCaptionMarks(engine::Scene& scene, engine::SceneObject& hud, Host& host) {
  engine::SceneObject& captions = scene.Create("captions", &hud);
  captions.Add<engine::UiRect>(engine::UiRect::Fill());
  Captions& shown = captions.Add<Captions>(host);
  // Counting from 1 names the holders "caption1" to "caption4".
  for (int i = 1; i <= kMarks; ++i) shown.marks.push_back(AddMark(scene, captions, i));
  return shown;
}

}  // namespace murk
