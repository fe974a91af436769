#pragma once

#include <vector>

namespace engine {

// A float of float: keys with tangents, evaluated as cubic Hermite segments between keys.
// Before the first key and after the last the curve holds the end value, or repeats (Loop) or goes
// back and forth (PingPong).
class Curve {
 public:
  struct Key {
    float time;
    float value;
    float inTangent = 0;
    float outTangent = 0;
  };
  enum class Wrap { Clamp, Loop, PingPong };

  Curve() = default;
  Curve(std::vector<Key> keys, Wrap wrap = Wrap::Clamp);

  float Evaluate(float time) const;
  const std::vector<Key>& keys() const { return keys_; }
  float duration() const;  // time of the last key minus the first; 0 with fewer than two keys

 private:
  std::vector<Key> keys_;
  Wrap wrap_ = Wrap::Clamp;
};

}  // namespace engine
