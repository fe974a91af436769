/*
 * Compiles a vertex and a fragment shader, links them into a program and sets its uniforms. A
 * failed compile or link is logged and leaves the id at 0, which callers see through ready(). The
 * setters write to whichever program is in use, so Use() has to come before them, while Uniform()
 * asks by id and can be called at any time.
 */
#include "engine/render/gl/GlProgram.h"

#include "engine/render/gl/GlApi.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

// OpenGL ES gives fragment shaders no default float precision, so one is stated. Using highp in
// both stages also keeps a uniform they share from being declared with two precisions, which would
// fail to link.
std::string VersionLine() {
  return IsDesktopGl() ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}

std::string InfoLog(unsigned object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one character, as the driver reports length 0 when there is no log. The reported
  // length counts the closing null, which the return through c_str() cuts off.
  std::string text(static_cast<std::size_t>(std::max(length, 1)), '\0');
  program ? glGetProgramInfoLog(object, length, nullptr, text.data()) : glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.c_str();
}

unsigned Compile(GLenum stage, std::string_view source, std::string_view defines, std::string_view name, const Log& log) {
  // Joined into one string because the views need not end in a null, and because the version line
  // must precede everything else.
  const std::string full = VersionLine() + std::string(defines) + std::string(source);
  const char* text = full.c_str();
  const unsigned shader = glCreateShader(stage);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint compiled = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled) return shader;
  log.Error("render: the " + std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
            " shader does not compile: " + InfoLog(shader, false));
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GlProgram::GlProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource, const Log& log,
                     std::string_view defines) {
  // Both stages are compiled before either result is checked, so errors in both are logged in one
  // run.
  const unsigned vertex = Compile(GL_VERTEX_SHADER, vertexSource, defines, name, log);
  const unsigned fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, defines, name, log);
  if (vertex && fragment) {
    id_ = glCreateProgram();
    glAttachShader(id_, vertex);
    glAttachShader(id_, fragment);
    glLinkProgram(id_);
    GLint linked = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &linked);
    if (!linked) {
      log.Error("render: the " + std::string(name) + " shaders do not link: " + InfoLog(id_, true));
      glDeleteProgram(id_);
      id_ = 0;
    }
  }
  // A linked program no longer needs these handles: an attached shader is just marked here and
  // goes when the program is deleted.
  if (vertex) glDeleteShader(vertex);
  if (fragment) glDeleteShader(fragment);
}

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

// The source is left with id 0, so its destructor does not delete the program that moved here.
GlProgram::GlProgram(GlProgram&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  // Without this test, assigning a program to itself would delete it.
  if (this != &other) {
    if (id_) glDeleteProgram(id_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void GlProgram::Use() const { glUseProgram(id_); }
// Gives -1 for a name the linked program does not use, and the setters then do nothing, without an
// error.
int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
void GlProgram::Set(int location, int value) const { glUniform1i(location, value); }
void GlProgram::Set(int location, float value) const { glUniform1f(location, value); }
void GlProgram::Set(int location, glm::vec2 value) const { glUniform2fv(location, 1, glm::value_ptr(value)); }
void GlProgram::Set(int location, glm::ivec2 value) const { glUniform2iv(location, 1, glm::value_ptr(value)); }
void GlProgram::Set(int location, glm::vec3 value) const { glUniform3fv(location, 1, glm::value_ptr(value)); }
void GlProgram::Set(int location, glm::vec4 value) const { glUniform4fv(location, 1, glm::value_ptr(value)); }
void GlProgram::Set(int location, const glm::mat3& value) const {
  // Not transposed: glm stores matrices by column, as OpenGL expects.
  glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(value));
}
void GlProgram::Set(int location, const glm::mat4& value) const {
  glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}
void GlProgram::SetArray(int location, const glm::vec4* values, int count) const {
  // With a count of 0 the array may be empty, so its first element must not be touched.
  if (count > 0) glUniform4fv(location, count, glm::value_ptr(values[0]));
}
void GlProgram::SetArray(int location, const glm::vec3* values, int count) const {
  if (count > 0) glUniform3fv(location, count, glm::value_ptr(values[0]));
}

}  // namespace engine
