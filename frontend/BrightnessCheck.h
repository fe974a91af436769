#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/Gauge.h"
#include "engine/ui/Label.h"
#include "progress/SettingsWatch.h"

namespace murk {

struct Host;

// The brightness calibration: a mark in a shade just above black, drawn through the same curve the
// screen pass lifts the world with (engine::Lifted), and a slider for the stored "Brightness" the
// player moves until the mark is barely visible. The slider and the mark follow the store from the
// frame after it changes.
class BrightnessCheck : public engine::Cloneable<BrightnessCheck, engine::Behaviour> {
 public:
  // The mark's shade as drawn, before the lift: the darkest the maze's walls show near a light.
  static constexpr float kMarkShade = 0.05f;

  explicit BrightnessCheck(Host& host) : Cloneable(engine::kEveryFrame), host_(&host) {}

  // Set up in the scene.
  engine::Ref<engine::Gauge> slider;
  engine::Ref<engine::Label> mark;

  // The slider's handler: stores the value.
  void Change(float brightness);
  // The "Done" control: the calibration counts as seen; the panel closes.
  void Done();

  void EveryFrame() override;
  std::string_view kind() const override { return "BrightnessCheck"; }

 private:
  Host* host_;
  SettingsWatch settings_;
};

}  // namespace murk
