#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "controls/SoundCaption.h"
#include "engine/scene/Scene.h"

namespace murk {

// A caption of a sound heard now, as the listener meets it.
struct LiveCaption {
  CaptionKind what;
  std::string text;  // the exit's call adds how far it is: "The exit calls, 12 m"
  float angle;       // degrees from the way the listener faces, positive to the right, -180 to 180
  float distance;    // metres, across the floor
  float opacity;     // 0 to 1: fainter as the sound is quieter, fading out as it ends
  bool placed;       // false: the sound comes from where the listener stands, from no way
};

// "ahead", "right", "behind" or "left": the quarter the angle falls in; "here" for a caption not placed.
std::string_view DirectionOf(const LiveCaption& caption);

// The captions of the scene's live audio sources that carry a SoundCaption and are heard at the
// listener now (the same sources the sound output plays, so nothing silent is captioned), loudest first.
std::vector<LiveCaption> FindLiveCaptions(const engine::Scene& scene, const engine::SceneObject& listener);

}  // namespace murk
