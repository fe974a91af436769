#pragma once

#include "engine/scene/Behaviour.h"

namespace murk {

struct Host;

// Whether on-screen touch controls are wanted: always on Android, elsewhere by the router's flag.
bool OnScreenControlsWanted(const Host& host);

// Shows or hides the on-screen controls, the direct children of its object, by the router's
// `touchInputActive`, which on a web build it first takes from the store. On Android the controls
// are always wanted: it forces the flag on.
class MobileControlRig : public engine::Cloneable<MobileControlRig, engine::Behaviour> {
 public:
  explicit MobileControlRig(Host& host);

  void OnStart() override;
  // Android only: puts the controls back in the frame after anything cleared the flag.
  void EveryFrame() override;
  void CheckEnableControlRig();
  void EnableControlRig(bool enabled);

 private:
  Host* host_;
  bool isAndroid_;
};

}  // namespace murk
