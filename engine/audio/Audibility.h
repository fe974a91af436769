#pragma once

#include <glm/glm.hpp>

namespace engine {

class AudioSource;

// Silent beyond `far`, fading over its last quarter so a source never drops out with a click.
float DistanceFade(float distance, float far);

// How loud `source` reaches a listener at `listener`, 0 to 1, as the output plays it (its volume
// and the mix aside): full within its near distance, then falling as the near distance over the
// distance, and faded out at its far one. A source that is not spatial reaches at 1 wherever it is.
float HeardGain(const AudioSource& source, glm::vec3 listener);

// Real seconds until what the source plays now has all ended; infinite while its own clip loops,
// 0 when nothing is heard.
double SecondsLeft(const AudioSource& source);

}  // namespace engine
