#pragma once

#include <filesystem>
#include <system_error>

namespace murk {

// The one-game-per-data-folder lock: an advisory lock on `<store>.lock`, held while this object lives and
// dropped by the system if the process dies. Every open of the file takes its own lock, so a second store
// on the same file, in this process or another, does not get it.
class StoreLock {
 public:
  explicit StoreLock(const std::filesystem::path& lockFile);
  ~StoreLock();
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

  bool held() const { return descriptor_ >= 0; }
  // Why it is not held: EWOULDBLOCK while another game holds it, else what kept the file from opening.
  std::error_code error() const { return error_; }

 private:
  int descriptor_ = -1;
  std::error_code error_;
};

}  // namespace murk
