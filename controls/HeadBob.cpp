#include "controls/HeadBob.h"

#include <cmath>
#include <numbers>

namespace murk {
namespace {

// One cycle length is lost when a cycle runs past it; a cycle of no length stays at 0.
float Wrapped(float cycle, float length) {
  if (!(length > 0) || !std::isfinite(cycle)) return 0;
  return cycle > length ? std::fmod(cycle, length) : cycle;
}

}  // namespace

engine::Curve HeadBob::DefaultCurve() {
  constexpr float slope = std::numbers::pi_v<float>;  // a sine's slope at its zeros, for a period of 2
  return engine::Curve({{0, 0, slope, slope}, {0.5f, 1}, {1, 0, -slope, -slope}, {1.5f, -1}, {2, 0, slope, slope}});
}

void HeadBob::Setup(glm::vec3 restPosition, float interval) {
  rest_ = restPosition;
  interval_ = interval;
  cycleLength_ = bobCurve.keys().empty() ? 0 : bobCurve.keys().back().time;
  cycleX_ = cycleY_ = 0;
}

glm::vec3 HeadBob::Bob(float speed, float stepSeconds) {
  const glm::vec3 position(rest_.x + bobCurve.Evaluate(cycleX_) * horizontalRange,
                           rest_.y + bobCurve.Evaluate(cycleY_) * verticalRange, 0);
  if (interval_ > 0) {
    const float advance = speed * stepSeconds / interval_;
    cycleX_ = Wrapped(cycleX_ + advance, cycleLength_);
    cycleY_ = Wrapped(cycleY_ + advance * verticalToHorizontalRatio, cycleLength_);
  }
  return position;
}

}  // namespace murk
