#pragma once

namespace engine {

// Which volume a source's sound answers to besides its own.
enum class SoundGroup { Effects, Music };

// The volumes the output applies over every source: a group's on each of its sources, the master on
// the listener. Each is a gain from 0 (silent) to 1 (as made).
struct AudioMix {
  float master = 1;
  float music = 1;
  float effects = 1;
  float suddenCeiling = 1;  // the most gain a sudden clip (a startle) is played at, before the master
  // Head-related filters where the output offers them; mono hears each sound on both ears alike, as
  // though it stood straight ahead at its distance, and takes the filters off.
  bool headRelated = true;
  bool mono = false;

  float of(SoundGroup group) const { return group == SoundGroup::Music ? music : effects; }
  // A voice's gain before the master: `gain` within the ceiling when its clip is sudden.
  float Capped(float gain, bool sudden) const { return sudden && gain > suddenCeiling ? suddenCeiling : gain; }
};

}  // namespace engine
