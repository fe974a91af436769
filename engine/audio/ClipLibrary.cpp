/*
 * Holds recipes by name and turns one into samples on request. Get and ShapeOf answer from the
 * recipe alone, while Make runs its maker and forces the result into the promised shape. Adding a
 * name again replaces its recipe.
 */
#include "engine/audio/ClipLibrary.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ClipLibrary::Add(std::string name, float seconds, int sampleRate, Maker make, Onset onset) {
  recipes_.insert_or_assign(std::move(name), Recipe{seconds, sampleRate, std::move(make), onset});
}

Clip ClipLibrary::Get(std::string_view name) const {
  const auto found = recipes_.find(name);
  if (found == recipes_.end()) return {};
  return {found->first, found->second.seconds, found->second.onset == Onset::Sudden};
}

std::vector<std::string> ClipLibrary::names() const {
  std::vector<std::string> names;
  for (const auto& [name, recipe] : recipes_) names.push_back(name);
  return names;
}

ClipLibrary::Shape ClipLibrary::ShapeOf(std::string_view name) const {
  const auto found = recipes_.find(name);
  if (found == recipes_.end()) return {};
  const Recipe& recipe = found->second;
  // Rounded, not truncated, so a product just under a whole number loses no sample: 0.5 s at 22050
  // Hz gives 11025.
  return {recipe.sampleRate,
          static_cast<std::size_t>(std::lround(recipe.seconds * static_cast<float>(recipe.sampleRate)))};
}

Sound ClipLibrary::Make(std::string_view name) const {
  const auto found = recipes_.find(name);
  if (found == recipes_.end()) return {};
  const Recipe& recipe = found->second;
  Sound sound{recipe.sampleRate, recipe.make(recipe.sampleRate)};
  sound.samples.resize(ShapeOf(name).sampleCount);
  // The finite test comes first because clamping would let a NaN through; infinities become
  // silence too.
  for (float& sample : sound.samples) sample = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
  return sound;
}

}  // namespace engine
