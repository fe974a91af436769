#pragma once

#include <vector>

#include "engine/render/PostEffect.h"
#include "engine/render/Scenery.h"
#include "engine/scene/Behaviour.h"
#include "progress/SettingsWatch.h"

namespace murk {

struct Host;

// Follows the player's comfort settings for what the scene shows: the lights' flicker and the
// screen's after-treatment, softened while their settings are on. One per scene; it finds the
// scenery and the after-treatments the builder made.
class ComfortLook : public engine::Cloneable<ComfortLook, engine::Behaviour> {
 public:
  // The share of the flicker's depth, and of the screen effects' strength, that softened leaves.
  static constexpr float kSoftFlickerDepth = 0.25f;
  static constexpr float kSoftScreenStrength = 1.0f / 3;

  explicit ComfortLook(Host& host) : Cloneable(engine::kEveryFrame), host_(&host) {}

  void OnStart() override;
  // Reads the settings whenever they changed, so a change on the settings page or the console shows
  // in the next frame.
  void EveryFrame() override;
  std::string_view kind() const override { return "ComfortLook"; }

 private:
  Host* host_;
  SettingsWatch settings_;
  std::vector<engine::Ref<engine::Scenery>> sceneries_;
  std::vector<engine::Ref<engine::PostEffect>> effects_;
};

}  // namespace murk
