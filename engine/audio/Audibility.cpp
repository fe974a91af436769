/*
 * Works out loudness and remaining time from a source's own state and the real clock, without
 * asking a sound device.
 */
#include "engine/audio/Audibility.h"

#include <algorithm>
#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/scene/EngineState.h"
#include "engine/scene/Scene.h"

namespace engine {

float DistanceFade(float distance, float far) {
  if (far <= 0) return 0;
  // With far at 200 the fade spans 50: 1 up to 150, 0.5 at 175, 0 from 200 on.
  return std::clamp((far - distance) / (0.25f * far), 0.0f, 1.0f);
}

// The inverse distance model, clamped, with the rolloff at 1: what the output asks of OpenAL.
float HeardGain(const AudioSource& source, glm::vec3 listener) {
  if (!source.spatial) return 1;
  const float distance = glm::distance(source.object().position(), listener);
  // The floor keeps the gain's divisor above zero, and raising far to near keeps the clamp's
  // bounds in order.
  const float near = std::max(source.nearDistance, 0.01f);
  const float far = std::max(source.farDistance, near);
  return near / std::clamp(distance, near, far) * DistanceFade(distance, source.farDistance);
}

double SecondsLeft(const AudioSource& source) {
  double left = 0;
  if (source.isPlaying() && !source.paused())
    left = source.loop ? std::numeric_limits<double>::infinity()
                       : source.playingClip().length - source.playedSeconds();
  const double now = source.scene().engine().clock().realClock();
  // Sounds overlap, so the longest remainder counts, not the sum.
  for (const AudioSource::Shot& shot : source.shots()) left = std::max(left, shot.endsAt - now);
  return std::max(left, 0.0);
}

}  // namespace engine
