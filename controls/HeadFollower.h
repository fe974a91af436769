#pragma once

#include "engine/scene/Behaviour.h"
#include "platform/Host.h"

namespace murk {

// Turns its object (a headset body's camera) to the head's pose sampled for this frame, as soon as
// the tracker moves; a turn set on the camera some other way holds until then. A part of its own so
// the head goes on following while the body is stopped (paused, or the run over): the gaze works the
// pause, fail and end panels with it.
class HeadFollower : public engine::Cloneable<HeadFollower, engine::Behaviour> {
 public:
  explicit HeadFollower(Host& host) : Cloneable(engine::kEveryFrame), host_(&host) {}

  void EveryFrame() override;

  std::string_view kind() const override { return "HeadFollower"; }

 private:
  Host* host_;
  long headRevision_ = 0;  // the head tracker's last change that reached the object
};

}  // namespace murk
