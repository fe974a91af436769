#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace murk {

// A console script read a line at a time, each line with its place ("FILE:LINE") for error lines.
// A folder, or a file that cannot be read, is refused; a line longer than kLongestLine ends the script
// with an error, so a stream without line ends (/dev/zero) never fills the memory.
class ScriptFile {
 public:
  static constexpr std::size_t kLongestLine = 64 * 1024;

  // "-" reads standard input.
  explicit ScriptFile(const std::string& name);

  // The next line; false at the end or at a fault, which `problem` then names.
  bool Next(std::string& line);
  // The place of the line last read.
  std::string place() const { return name_ + ":" + std::to_string(lineNumber_); }
  // Empty unless the script could not be read to its end.
  const std::string& problem() const { return problem_; }

 private:
  struct Close {
    void operator()(std::FILE* file) const;
  };

  std::string name_;
  std::unique_ptr<std::FILE, Close> file_;
  std::FILE* in_ = nullptr;
  long lineNumber_ = 0;
  std::string problem_;
};

}  // namespace murk
