/*
 * Enabling the object starts a routine that raises fillIt for a while, and the frame steps advance
 * the image as long as it is up. The click comes from the routine's own wait, not from the fill
 * reaching 1. Disabling lowers fillIt and empties the image.
 */
#include "controls/VRClickMyParent.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace murk {
namespace {

constexpr double kDelay = 0.1;
constexpr double kFillSeconds = 2;

engine::Button* ButtonOn(const engine::SceneObject* object) { return object ? object->Get<engine::Button>() : nullptr; }

}  // namespace

void VRClickMyParent::OnStart() {
  myFill = object().Get<engine::Image>();
  engine::SceneObject* parent = object().parent();
  if (ButtonOn(parent)) {
    myParent = ButtonOn(parent);
  } else {
    // With no button on the parent, the parent is taken for the caption: its text goes to the
    // first child's label, and the button is sought one level higher.
    const engine::Label* label = parent ? parent->Get<engine::Label>() : nullptr;
    engine::Label* copy = object().children().empty() ? nullptr : object().children().front()->Get<engine::Label>();
    if (label && copy) copy->text = label->text;
    myParent = ButtonOn(parent ? parent->parent() : nullptr);
  }
  if (!myFill || !myParent) log().Error("controls: the gaze fill \"" + object().Path() + "\" lacks its image or button");
}

void VRClickMyParent::OnEnabled() { StartRoutine(Enabled()); }

engine::Routine VRClickMyParent::Enabled() {
  co_await engine::RealSeconds(kDelay);
  SetFill(0);
  fillIt = true;
  co_await engine::RealSeconds(kFillSeconds);
  fillIt = false;
  if (myParent) myParent->Click();
}

void VRClickMyParent::OnDisabled() {
  SetFill(0);
  fillIt = false;
}

void VRClickMyParent::EveryFrame() {
  // Half the image per real second fills it in 2 seconds, so this factor and kFillSeconds must
  // change together.
  if (fillIt && myFill) SetFill(myFill->fillAmount + clock().realFrameTime() * 0.5f);
}

void VRClickMyParent::SetFill(float amount) {
  if (myFill) myFill->fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void VRClickMyParent::Describe(engine::StateWriter& out) const {
  out.Field("fillIt", fillIt);
  out.Field("fillAmount", myFill ? myFill->fillAmount : 0.0f);
}

}  // namespace murk
