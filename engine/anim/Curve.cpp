/*
 * Samples a keyed curve: Evaluate folds the time into the keys' range by the wrap rule, then
 * returns an end value or blends the two keys around it. The end checks and the search rely on the
 * constructor having sorted the keys.
 */
#include "engine/anim/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Hermite(const Curve::Key& from, const Curve::Key& to, float time) {
  const float span = to.time - from.time;
  const float s = (time - from.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // Tangents are slopes per unit of time, so span scales them to s. Between keys (0, 0) and (2, 4)
  // with flat tangents, time 1 gives s = 0.5 and a value of 2.
  return (2 * s3 - 3 * s2 + 1) * from.value + (s3 - 2 * s2 + s) * span * from.outTangent +
         (-2 * s3 + 3 * s2) * to.value + (s3 - s2) * span * to.inTangent;
}

// `offset` folded into [0, length).
float Folded(float offset, float length) {
  // fmod keeps the offset's sign: -1 over a length of 4 gives -1, which is then raised to 3.
  const float folded = std::fmod(offset, length);
  return folded < 0 ? folded + length : folded;
}

}  // namespace

Curve::Curve(std::vector<Key> keys, Wrap wrap) : keys_(std::move(keys)), wrap_(wrap) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float Curve::duration() const { return keys_.size() < 2 ? 0 : keys_.back().time - keys_.front().time; }

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  // NaN would slip through both end checks below and send the search past the last key.
  if (std::isnan(time)) return keys_.front().value;
  const float length = duration();
  if (std::isfinite(time) && length > 0) {
    const float offset = time - keys_.front().time;
    if (wrap_ == Wrap::Loop) time = keys_.front().time + Folded(offset, length);
    if (wrap_ == Wrap::PingPong) {
      const float there = Folded(offset, 2 * length);
      // With keys from 0 to 4, time 5 lies on the way back and becomes 8 - 5 = 3.
      time = keys_.front().time + (there > length ? 2 * length - there : there);
    }
  }
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The time is now strictly between the end keys, so next is neither the first key nor the end.
  // It is the first key later than the time, so the span is above 0 even where keys share a time.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Key& key) { return t < key.time; });
  return Hermite(*(next - 1), *next, time);
}

}  // namespace engine
