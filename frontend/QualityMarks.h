#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Label.h"
#include "platform/Application.h"

namespace murk {

// The graphics quality control that matches the engine's level stands out, whichever way the level
// was set (the store at the menu's start, a press, the console).
class QualityMarks : public engine::Cloneable<QualityMarks, engine::Behaviour> {
 public:
  explicit QualityMarks(const Application& app) : Cloneable(engine::kAfterFrame), app_(&app) {}

  // Set up in the scene: the captions of the quality controls, level 0 first.
  std::vector<engine::Ref<engine::Label>> captions;
  glm::vec4 chosen{1};
  glm::vec4 other{1};

  void AfterFrame() override {
    for (std::size_t level = 0; level < captions.size(); ++level)
      if (captions[level]) captions[level]->color = static_cast<int>(level) == app_->qualityLevel() ? chosen : other;
  }

  std::string_view kind() const override { return "QualityMarks"; }

 private:
  const Application* app_;
};

}  // namespace murk
