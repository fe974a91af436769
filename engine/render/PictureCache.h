#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/TextureData.h"

namespace engine {

// Made pictures kept on disk, a file a picture, so a later start reads them instead of making them
// again. A file counts only when the same build (its fingerprint) wrote it for the same name and its
// pixels still match their checksum; anything else (damaged, cut short, another build's or another
// program's) is made afresh and written over. Files are written whole before they take their name.
// Safe on any thread.
class PictureCache {
 public:
  PictureCache(std::filesystem::path folder, std::string buildFingerprint);

  // The kept picture; nothing when there is none that counts.
  std::optional<TextureData> Load(const std::string& name);
  // Keeps the picture. After one failed write no more are tried: the folder is taken as unwritable.
  void Store(const std::string& name, const TextureData& picture);
  // Log lines since the last call: over the cache's life, one at most about files that did not count
  // and one about writing.
  std::vector<std::string> TakeProblems();

 private:
  std::filesystem::path FileOf(const std::string& name) const;
  // Why the file does not count; empty when it does and `picture` holds it.
  std::string Read(const std::filesystem::path& file, const std::string& name, TextureData& picture) const;

  const std::filesystem::path folder_;
  const std::string fingerprint_;
  std::mutex mutex_;  // for what follows
  std::vector<std::string> problems_;
  bool toldUntrusted_ = false;
  bool writable_ = true;
};

}  // namespace engine
