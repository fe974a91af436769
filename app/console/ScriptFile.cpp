/*
 * Opens a script or standard input as a C stream and hands out its lines, counting them for error
 * messages. The first fault is kept in `problem_`, and from then on no more lines are given.
 */
#include "app/console/ScriptFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace murk {
namespace {

std::string LastError() { return std::strerror(errno); }

}  // namespace

void ScriptFile::Close::operator()(std::FILE* file) const { std::fclose(file); }

// Only an opened file goes into `file_`; stdin sits in `in_` alone, so it is not closed here.
ScriptFile::ScriptFile(const std::string& name) : name_(name == "-" ? "standard input" : name) {
  if (name == "-") {
    in_ = stdin;
    return;
  }
  const int descriptor = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info {};
  if (descriptor < 0 || ::fstat(descriptor, &info) != 0) {
    problem_ = "cannot read the script " + name + " (" + LastError() + ")";
  } else if (S_ISDIR(info.st_mode)) {
    problem_ = "cannot read the script " + name + " (it is a folder)";
  } else {
    file_.reset(::fdopen(descriptor, "r"));
    if (!file_) problem_ = "cannot read the script " + name + " (" + LastError() + ")";
  }
  // Once fdopen succeeds, the stream owns the descriptor; otherwise it is closed here.
  if (!file_ && descriptor >= 0) ::close(descriptor);
  in_ = file_.get();
}

bool ScriptFile::Next(std::string& line) {
  if (!in_ || !problem_.empty()) return false;
  line.clear();
  ++lineNumber_;
  int c = 0;
  while ((c = std::getc(in_)) != EOF && c != '\n') {
    if (line.size() == kLongestLine) {
      problem_ = place() + ": the line is longer than " + std::to_string(kLongestLine) + " bytes";
      return false;
    }
    line += static_cast<char>(c);
  }
  if (std::ferror(in_)) {
    problem_ = "cannot read the script " + name_ + " (" + LastError() + ")";
    return false;
  }
  // A blank line is still a line, and so is a last one without a line end: "a\nb" gives a, b, then
  // false.
  return c == '\n' || !line.empty();
}

}  // namespace murk
