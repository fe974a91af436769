/*
 * Appends lines to standard error, or to a file once Open has opened one, with a mutex around both
 * calls and a flush after each line.
 */
#include "portal-server/core/Log.h"

#include <iostream>

namespace portal {

bool Log::Open(const std::string& path) {
  std::lock_guard lock(mutex_);
  if (path.empty()) return true;
  file_.open(path, std::ios::app);
  toFile_ = file_.is_open();
  return toFile_;
}

void Log::Line(const std::string& line) {
  std::lock_guard lock(mutex_);
  std::ostream& out = toFile_ ? static_cast<std::ostream&>(file_) : std::cerr;
  out << line << '\n';
  out.flush();
}

}  // namespace portal
