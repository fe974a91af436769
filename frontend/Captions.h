#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Arrow.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiRect.h"
#include "frontend/LiveCaptions.h"
#include "progress/SettingsWatch.h"

namespace murk {

struct Host;

// The captions of the sounds that carry the run's information, while the player's captions setting
// is on: each a text beside an arrow around the screen's centre that points the way the sound comes
// from (up is ahead), both fading with the sound. They follow what the sound output plays, so a
// caption is only ever shown for a sound heard now.
class Captions : public engine::Cloneable<Captions, engine::Behaviour> {
 public:
  explicit Captions(Host& host) : Cloneable(engine::kAfterFrame), host_(&host) {}

  // Set up in the scene: the drawn marks, one for each caption shown at once (the loudest first).
  struct Mark {
    engine::Ref<engine::SceneObject> holder;
    engine::Ref<engine::Arrow> arrow;
    engine::Ref<engine::UiRect> arrowPlace;
    engine::Ref<engine::Label> text;
    engine::Ref<engine::UiRect> textPlace;
  };
  std::vector<Mark> marks;
  float radius = 250;  // reference pixels from the screen's centre to the arrows
  // Each text under its arrow instead of beyond it: before the eyes, where the middle of the view is
  // all that is sharp.
  bool textUnderArrow = false;
  // The hud's indicators: no caption's text covers one that is shown.
  std::vector<engine::Ref<engine::SceneObject>> avoid;

  // After every frame's steps, when the sounds of the frame have started or stopped.
  void AfterFrame() override;
  std::string_view kind() const override { return "Captions"; }
  void Describe(engine::StateWriter& out) const override;

  // The captions shown now; none while the setting is off.
  const std::vector<LiveCaption>& live() const { return live_; }
  // The scene's captions, if it has them.
  static const Captions* Find(const engine::Scene& scene);

 private:
  // Each puts its part of the mark clear of what is `taken` (the indicators, the marks placed before)
  // and adds it there.
  void PlaceArrow(const Mark& mark, const LiveCaption& caption, std::vector<engine::ScreenBox>& taken) const;
  void Show(const Mark& mark, const LiveCaption& caption, std::vector<engine::ScreenBox>& taken) const;

  Host* host_;
  SettingsWatch settings_;
  bool on_ = false;  // the player's captions setting
  std::vector<LiveCaption> live_;
};

}  // namespace murk
