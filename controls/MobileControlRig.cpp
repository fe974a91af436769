/*
 * Start and the frame hook both lead to CheckEnableControlRig, which hands the router's shared
 * flag to each direct child as its active state. Off Android no frame hook is requested, so a
 * later change of the flag reaches the children only through another call of that method.
 */
#include "controls/MobileControlRig.h"

#include "controls/InputRouter.h"
#include "controls/StoredTouchInput.h"
#include "engine/scene/Scene.h"
#include "platform/Application.h"
#include "platform/Host.h"

namespace murk {

bool OnScreenControlsWanted(const Host& host) {
  return host.app.platform() == PlatformKind::Android || InputRouter::touchInputActive;
}

MobileControlRig::MobileControlRig(Host& host)
    : Cloneable(host.app.platform() == PlatformKind::Android ? engine::kEveryFrame : engine::kNoHooks),
      host_(&host),
      isAndroid_(host.app.platform() == PlatformKind::Android) {}

void MobileControlRig::OnStart() {
  ApplyStoredTouchInput(*host_);
  if (isAndroid_) InputRouter::touchInputActive = true;
  CheckEnableControlRig();
}

void MobileControlRig::EveryFrame() {
  // While the flag is set nothing is reapplied, so a child switched off singly stays off.
  if (InputRouter::touchInputActive) return;
  InputRouter::touchInputActive = true;
  CheckEnableControlRig();
}

void MobileControlRig::CheckEnableControlRig() { EnableControlRig(InputRouter::touchInputActive); }

void MobileControlRig::EnableControlRig(bool enabled) {
  // A child's callbacks may add children: walk by index.
  for (std::size_t i = 0; i < object().children().size(); ++i) object().children()[i]->SetActive(enabled);
}

}  // namespace murk
