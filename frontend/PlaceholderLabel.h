#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"

namespace murk {

// A text field's placeholder drawn by a label of its own: the label shows only while the field is
// empty, so hints and refusals written to it never cover what the player types.
class PlaceholderLabel : public engine::Cloneable<PlaceholderLabel, engine::Behaviour> {
 public:
  PlaceholderLabel() : Cloneable(engine::kAfterFrame) {}

  // Set up in the scene.
  engine::Ref<engine::TextField> field;
  engine::Ref<engine::Label> label;

  void AfterFrame() override {
    if (field && label) label->SetEnabled(field->text.empty());
  }

  std::string_view kind() const override { return "PlaceholderLabel"; }
};

}  // namespace murk
