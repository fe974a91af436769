#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace murk {

// Where the player's head faces, relative to the forward it was last centred on (+X right, +Y up,
// -Z forward). The pose a frame uses is sampled once in that frame, after its events.
class HeadTracker {
 public:
  virtual ~HeadTracker() = default;
  // Reads the devices for frame `frame`; `orientation()` then holds for the rest of it.
  virtual void Sample(long frame) = 0;
  virtual glm::quat orientation() const = 0;
  // The frame the orientation was last sampled in.
  virtual long sampledFrame() const = 0;
  // Counts every change of the orientation, so a reader can tell whether the head moved.
  virtual long revision() const = 0;
  // The head faces `orientation` now (scripts and tests); the devices' motion goes on from there.
  virtual void Set(glm::quat orientation) = 0;
  // The way the head faces now, turned level, becomes forward.
  virtual void Recentre() = 0;
};

}  // namespace murk
