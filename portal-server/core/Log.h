#pragma once

#include <fstream>
#include <mutex>
#include <string>

namespace portal {

// One line at a time, from any thread, to a file or to standard error.
class Log {
 public:
  // An empty path writes to standard error; false from Open when the file cannot be opened.
  bool Open(const std::string& path);
  void Line(const std::string& line);

 private:
  std::mutex mutex_;
  std::ofstream file_;
  bool toFile_ = false;
};

}  // namespace portal
