/*
 * Switches the parts of each covered indicator together, passing over empty references.
 */
#include "run/HudCover.h"

namespace murk {

void HudCover::Show(bool shown) {
  for (const engine::Ref<engine::SceneObject>& indicator : covered)
    if (indicator)
      for (const auto& part : indicator->parts()) part->SetEnabled(shown);
}

}  // namespace murk
