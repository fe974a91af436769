#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/ClipLibrary.h"

namespace engine {

// Made clips kept on disk, a file a clip, so a later start reads them instead of making them again.
// A file counts only when the same build (its fingerprint) wrote it for the same clip, rate and
// length, and its samples still match their checksum; anything else is made afresh and written over.
// A file is written whole under a passing name and then renamed into place, and the checksum
// catches what a crash or a full disk may still leave, so a half file is never trusted.
// For one thread at a time.
class ClipCache {
 public:
  ClipCache(std::filesystem::path folder, std::string buildFingerprint);

  // The kept clip; nothing when there is none that counts.
  std::optional<Sound> Load(const std::string& name, const ClipLibrary::Shape& shape);
  // Keeps the clip. After one failed write no more are tried: the folder is taken as unwritable.
  void Store(const std::string& name, const Sound& sound);
  // Removes the files of clips not among `names` and passing files left by a crash.
  void Prune(const std::vector<std::string>& names) const;
  // Log lines since the last call: over the cache's life, one at most about files that did not
  // count and one about writing.
  std::vector<std::string> TakeProblems();

 private:
  std::filesystem::path FileOf(const std::string& name) const;
  // Why the file does not count; empty when it does and `sound` holds it.
  std::string Read(const std::filesystem::path& file, const std::string& name, const ClipLibrary::Shape& shape,
                   Sound& sound) const;
  // Why the file could not be written; empty when it was.
  std::string Write(const std::filesystem::path& file, const std::string& name, const Sound& sound) const;

  std::filesystem::path folder_;
  std::string fingerprint_;
  std::vector<std::string> problems_;
  bool toldUntrusted_ = false;
  bool writable_ = true;
};

}  // namespace engine
