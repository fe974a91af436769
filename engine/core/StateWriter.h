#pragma once

#include <string_view>

#include <glm/glm.hpp>

namespace engine {

// Receives the displayable state of a part, field by field (for the console's `state` and tests).
class StateWriter {
 public:
  virtual ~StateWriter() = default;
  virtual void Field(std::string_view name, bool value) = 0;
  virtual void Field(std::string_view name, int value) = 0;
  virtual void Field(std::string_view name, double value) = 0;
  virtual void Field(std::string_view name, std::string_view value) = 0;
  virtual void Field(std::string_view name, glm::vec3 value) = 0;
  virtual void Field(std::string_view name, glm::vec4 value) = 0;
  void Field(std::string_view name, float value) { Field(name, static_cast<double>(value)); }
  void Field(std::string_view name, const char* value) { Field(name, std::string_view(value)); }
};

}  // namespace engine
