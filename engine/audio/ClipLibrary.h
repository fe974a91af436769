#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Clip.h"

namespace engine {

// Mono sound data: samples in -1..1 at a sample rate.
struct Sound {
  int sampleRate = 44100;
  std::vector<float> samples;
  float seconds() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }
};

// The sounds that clips name. Each entry is a recipe with a fixed length, made only when an audio
// output asks for it, so a silent run knows every clip's length without making a single sample.
class ClipLibrary {
 public:
  // Makes `seconds * sampleRate` samples; what it returns is cut or padded with silence to that.
  using Maker = std::function<std::vector<float>(int sampleRate)>;
  // What Make gives for a name: its rate and its number of samples (zeros when there is no such name).
  struct Shape {
    int sampleRate = 0;
    std::size_t sampleCount = 0;
  };

  // A sudden clip is a startle, which the mix's `suddenCeiling` caps.
  enum class Onset { Gentle, Sudden };
  void Add(std::string name, float seconds, int sampleRate, Maker make, Onset onset = Onset::Gentle);
  // The clip with its length, or an empty clip when there is no such name.
  Clip Get(std::string_view name) const;
  bool Has(std::string_view name) const { return recipes_.find(name) != recipes_.end(); }
  std::vector<std::string> names() const;
  Shape ShapeOf(std::string_view name) const;
  // Makes the sound; empty when there is no such name.
  Sound Make(std::string_view name) const;

 private:
  struct Recipe {
    float seconds;
    int sampleRate;
    Maker make;
    Onset onset;
  };
  std::map<std::string, Recipe, std::less<>> recipes_;
};

}  // namespace engine
