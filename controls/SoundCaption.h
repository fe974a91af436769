#pragma once

#include <string_view>

#include "engine/core/Tracked.h"
#include "engine/scene/Part.h"
#include "engine/scene/SceneObject.h"

namespace murk {

// What a captioned sound tells the player.
enum class CaptionKind { ExitCall, CreatureScare, Phantom, StrikeWarning, Changeling };

// The kind's name in `state` and the console ("ExitCall"), and the caption the player reads.
std::string_view CaptionName(CaptionKind what);
std::string_view CaptionText(CaptionKind what);

// On the object of an audio source whose sound carries the run's information: while the source is
// heard and captions are on, the caption shows with an arrow the way the sound comes from.
class SoundCaption : public engine::Cloneable<SoundCaption> {
 public:
  SoundCaption() = default;
  explicit SoundCaption(CaptionKind what) : what(what) {}

  CaptionKind what = CaptionKind::CreatureScare;
  // Where the sound comes from when that is not its source's place (a voice in the player's head,
  // woken by a figure close by); empty: the source's object.
  engine::Ref<engine::SceneObject> from;

  std::string_view kind() const override { return "SoundCaption"; }
  void Describe(engine::StateWriter& out) const override { out.Field("what", CaptionName(what)); }
};

}  // namespace murk
