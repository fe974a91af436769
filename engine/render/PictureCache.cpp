/*
 * Keeps each picture in a file of its own: a head made from the build's fingerprint, the picture's
 * name and a few fields, then the raw pixels. Load relies on Read and Store on WriteKeptFile; both
 * give failure as text, an empty string meaning success. The mutex covers the problem list and the
 * two flags but not the disk work, so a slow read or write in one thread does not hold up another.
 */
#include "engine/render/PictureCache.h"

#include <sys/stat.h>

#include <cstdint>
#include <system_error>
#include <utility>

#include "engine/core/KeptFile.h"
#include "engine/core/PrivateFiles.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The file: its head, then the pixels as RGBA bytes, rows from the top down.
constexpr KeptKind kPictureFile{{'P', 'I', 'C', 'T', 'D', 'A', 'T', 'A'}, 1, "picture"};
// No made picture is larger; a file saying more is not trusted with the memory.
constexpr std::uint32_t kLargestSide = 8192;

// The members fill 24 bytes (8 + 4 + 4 + 8) with no padding between them; the yes-or-no `repeats`
// takes 64 bits, so none follows either.
struct Fields {
  std::uint64_t checksum = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint64_t repeats = 0;
};

std::uint64_t Checksum(const TextureData& picture) { return WordChecksum(picture.rgba.data(), picture.rgba.size()); }

}  // namespace

PictureCache::PictureCache(fs::path folder, std::string buildFingerprint)
    : folder_(std::move(folder)), fingerprint_(std::move(buildFingerprint)) {}

fs::path PictureCache::FileOf(const std::string& name) const { return folder_ / (KeptFileStem(name) + ".picture"); }

std::optional<TextureData> PictureCache::Load(const std::string& name) {
  const fs::path file = FileOf(name);
  std::error_code error;
  // Looks at the entry itself, not at what a link points to, so a dangling link still goes on to
  // Read and is reported. A file that is simply absent is the ordinary miss and adds no problem
  // line.
  if (!fs::exists(fs::symlink_status(file, error))) return std::nullopt;
  TextureData picture;
  const std::string why = Read(file, name, picture);
  if (why.empty()) return picture;
  const std::lock_guard lock(mutex_);
  if (!toldUntrusted_)
    problems_.push_back("render: the kept picture " + file.string() + " " + why +
                        "; it and any others like it are made afresh");
  toldUntrusted_ = true;
  return std::nullopt;
}

std::string PictureCache::Read(const fs::path& file, const std::string& name, TextureData& picture) const {
  std::error_code error;
  const FileHandle opened = OpenForReading(file, error);
  if (!opened) return "cannot be read (" + error.message() + ")";
  std::FILE* in = opened.get();
  Fields fields;
  if (std::string why = GetHead(in, kPictureFile, fields, fingerprint_, name); !why.empty()) return why;
  // Passing this bounds the pixels at 8192 * 8192 * 4 bytes, 256 MiB, and keeps the casts to int
  // below in range.
  if (fields.width == 0 || fields.height == 0 || fields.width > kLargestSide || fields.height > kLargestSide)
    return "has an impossible size";
  // Measured before the pixels' memory is taken.
  const long start = std::ftell(in);
  struct stat status {};
  const std::uintmax_t bytes = std::uintmax_t{fields.width} * fields.height * 4;
  // `start` is where the head ended, so a 256 by 128 picture needs exactly 131072 bytes after it.
  if (start < 0 || fstat(fileno(in), &status) != 0 ||
      static_cast<std::uintmax_t>(status.st_size) != static_cast<std::uintmax_t>(start) + bytes)
    return "is cut short or too long";
  picture = TextureData(static_cast<int>(fields.width), static_cast<int>(fields.height), fields.repeats != 0);
  if (!GetBytes(in, picture.rgba.data(), picture.rgba.size())) return "is cut short or too long";
  if (Checksum(picture) != fields.checksum) return "is damaged";
  return {};
}

void PictureCache::Store(const std::string& name, const TextureData& picture) {
  {
    const std::lock_guard lock(mutex_);
    if (!writable_) return;
  }
  const std::string why = WriteKeptFile(folder_, FileOf(name), [&](std::FILE* out) {
    const Fields fields{.checksum = Checksum(picture),
                        .width = static_cast<std::uint32_t>(picture.width),
                        .height = static_cast<std::uint32_t>(picture.height),
                        .repeats = picture.repeats ? 1u : 0u};
    PutHead(out, kPictureFile, fields, fingerprint_, name);
    PutBytes(out, picture.rgba.data(), picture.rgba.size());
  });
  if (why.empty()) return;
  const std::lock_guard lock(mutex_);
  // Checked again because the lock was let go during the write: two threads may both have failed,
  // and the second must not add another line.
  if (!writable_) return;
  problems_.push_back("render: cannot keep made pictures in " + folder_.string() + " (" + why +
                      "); they are made afresh at every start");
  writable_ = false;
}

std::vector<std::string> PictureCache::TakeProblems() {
  const std::lock_guard lock(mutex_);
  // The flags stay as they are, so a problem already told is not queued again.
  return std::exchange(problems_, {});
}

}  // namespace engine
