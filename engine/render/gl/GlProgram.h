#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

class Log;

// A linked shader program. The sources are written once for both OpenGL 3.3 core and OpenGL ES 3.0:
// the version line fitting the context in use is put in front of them, then `defines` (whole
// "#define NAME VALUE" lines), which pick a variant of one source.
class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource, const Log& log,
            std::string_view defines = {});
  ~GlProgram();
  GlProgram(GlProgram&& other) noexcept;
  GlProgram& operator=(GlProgram&& other) noexcept;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  bool ready() const { return id_ != 0; }
  void Use() const;
  int Uniform(const char* name) const;

  void Set(int location, int value) const;
  void Set(int location, float value) const;
  void Set(int location, glm::vec2 value) const;
  void Set(int location, glm::ivec2 value) const;
  void Set(int location, glm::vec3 value) const;
  void Set(int location, glm::vec4 value) const;
  void Set(int location, const glm::mat3& value) const;
  void Set(int location, const glm::mat4& value) const;
  void SetArray(int location, const glm::vec4* values, int count) const;
  void SetArray(int location, const glm::vec3* values, int count) const;

 private:
  unsigned id_ = 0;
};

}  // namespace engine
