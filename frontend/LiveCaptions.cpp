#include "frontend/LiveCaptions.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audibility.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSources.h"
#include "engine/scene/Scene.h"

namespace murk {
namespace {

// A caption fades out over its sound's last stretch.
constexpr double kFadeOutSeconds = 0.75;
// However faint, a caption stays readable while its sound is heard.
constexpr float kFaintest = 0.35f;
constexpr float kHere = 0.05f;  // metres across the floor within which a sound comes from no way

// The way the listener faces, in degrees turning right from -Z; its right side stays level when it
// looks up or down, so it serves at any pitch.
float FacingOf(const engine::SceneObject& listener) {
  const glm::vec3 right = listener.right();
  return glm::degrees(std::atan2(right.z, right.x));
}

float Wrapped(float degrees) {
  const float wrapped = std::remainder(degrees, 360.0f);
  return wrapped <= -180 ? wrapped + 360 : wrapped;
}

std::string TextOf(CaptionKind what, float distance) {
  std::string text(CaptionText(what));
  if (what == CaptionKind::ExitCall) text += ", " + std::to_string(std::lround(distance)) + " m";
  return text;
}

}  // namespace

std::string_view DirectionOf(const LiveCaption& caption) {
  if (!caption.placed) return "here";
  const float turn = std::abs(caption.angle);
  if (turn <= 45) return "ahead";
  if (turn >= 135) return "behind";
  return caption.angle > 0 ? "right" : "left";
}

std::vector<LiveCaption> FindLiveCaptions(const engine::Scene& scene, const engine::SceneObject& listener) {
  std::vector<LiveCaption> found;
  const auto* sources = scene.findSystem<engine::AudioSources>();
  if (!sources) return found;
  const glm::vec3 ear = listener.position();
  for (const engine::AudioSource* source : sources->live()) {
    const SoundCaption* caption = source->object().Get<SoundCaption>();
    if (!caption || !caption->enabled()) continue;
    const double left = SecondsLeft(*source);
    const float gain = HeardGain(*source, ear);
    if (left <= 0 || gain <= 0) continue;
    const glm::vec3 at = caption->from ? caption->from->position() : source->object().position();
    const glm::vec2 across(at.x - ear.x, at.z - ear.z);
    const float distance = glm::length(across);
    const float heading = glm::degrees(std::atan2(across.x, -across.y));
    const float fade = static_cast<float>(std::min(1.0, left / kFadeOutSeconds));
    found.push_back({caption->what, TextOf(caption->what, distance), Wrapped(heading - FacingOf(listener)), distance,
                     fade * std::max(kFaintest, std::sqrt(gain)), distance > kHere});
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const LiveCaption& a, const LiveCaption& b) { return a.opacity > b.opacity; });
  return found;
}

}  // namespace murk
