#include "platform/BuildFingerprint.h"

#include <sys/stat.h>

namespace murk {

std::string BuildFingerprint() {
  // The running file itself, even once a rebuild has replaced it on disk.
  struct stat file {};
  if (::stat("/proc/self/exe", &file) != 0) return {};
  return std::to_string(file.st_dev) + ":" + std::to_string(file.st_ino) + ":" + std::to_string(file.st_size) + ":" +
         std::to_string(file.st_mtim.tv_sec) + "." + std::to_string(file.st_mtim.tv_nsec);
}

}  // namespace murk
