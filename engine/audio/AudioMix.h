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
  // Head-related filters where the output offers them; mono hears each sound on both ears alike, as
  // though it stood straight ahead at its distance, and takes the filters off.
  bool headRelated = true;
  bool mono = false;

  float of(SoundGroup group) const { return group == SoundGroup::Music ? music : effects; }
};

}  // namespace engine
