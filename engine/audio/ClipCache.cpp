/*
 * Keeps made sounds on disk, one file each with a head and raw samples, and hands a sound back
 * only when its file passes a chain of checks. Load relies on Read and Store on Write; both
 * helpers return a fragment saying what went wrong, empty on success, which the caller builds into
 * a log line. One flag for each side stops that line from repeating, and TakeProblems hands the
 * lines over. Nothing here locks, so calls must not overlap.
 */
#include "engine/audio/ClipCache.h"

#include <cstdint>
#include <set>
#include <system_error>
#include <utility>

#include "engine/core/KeptFile.h"
#include "engine/core/PrivateFiles.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The file: its head, then the samples as 32-bit floats.
constexpr KeptKind kClipFile{{'C', 'L', 'I', 'P', 'D', 'A', 'T', 'A'}, 2, "clip"};
constexpr std::uint32_t kChannels = 1;

// The two 64-bit fields come first, so the struct takes 24 bytes with no padding between or after
// them.
struct Fields {
  std::uint64_t sampleCount = 0;
  std::uint64_t checksum = 0;
  std::uint32_t sampleRate = 0;
  std::uint32_t channels = kChannels;
};

std::uint64_t Checksum(const std::vector<float>& samples) { return WordChecksum(samples.data(), samples.size() * sizeof(float)); }

}  // namespace

ClipCache::ClipCache(fs::path folder, std::string buildFingerprint)
    : folder_(std::move(folder)), fingerprint_(std::move(buildFingerprint)) {}

fs::path ClipCache::FileOf(const std::string& name) const { return folder_ / (KeptFileStem(name) + ".clip"); }

std::optional<Sound> ClipCache::Load(const std::string& name, const ClipLibrary::Shape& shape) {
  const fs::path file = FileOf(name);
  std::error_code error;
  // No file is the ordinary case at a first start, so it adds no problem line. The link itself is
  // looked at, not its target, so a dangling link still goes on to Read.
  if (!fs::exists(fs::symlink_status(file, error))) return std::nullopt;
  Sound sound;
  const std::string why = Read(file, name, shape, sound);
  if (why.empty()) return sound;
  if (!toldUntrusted_)
    problems_.push_back("audio: the kept clip " + file.string() + " " + why +
                        "; it and any others like it are made afresh");
  toldUntrusted_ = true;
  return std::nullopt;
}

std::string ClipCache::Read(const fs::path& file, const std::string& name, const ClipLibrary::Shape& shape,
                            Sound& sound) const {
  std::error_code error;
  const FileHandle opened = OpenForReading(file, error);
  if (!opened) return "cannot be read (" + error.message() + ")";
  Fields fields;
  if (std::string why = GetHead(opened.get(), kClipFile, fields, fingerprint_, name); !why.empty()) return why;
  // The head must agree with the wanted shape before the samples are given room, so the size comes
  // from the library and not from the file. Half a second at 44100 Hz is 22050 samples, so 88200
  // bytes must follow.
  if (fields.channels != kChannels || fields.sampleRate != static_cast<std::uint32_t>(shape.sampleRate) ||
      fields.sampleCount != shape.sampleCount)
    return "holds another clip";
  sound.sampleRate = shape.sampleRate;
  sound.samples.resize(shape.sampleCount);
  std::FILE* in = opened.get();
  const bool samples = GetBytes(in, sound.samples.data(), shape.sampleCount * sizeof(float));
  // The byte after the last sample must be the end of the file, so leftover data is refused just
  // as a short read is.
  if (!samples || std::fgetc(in) != EOF) return "is cut short or too long";
  if (Checksum(sound.samples) != fields.checksum) return "is damaged";
  return {};
}

void ClipCache::Store(const std::string& name, const Sound& sound) {
  if (!writable_) return;
  const std::string why = Write(FileOf(name), name, sound);
  if (why.empty()) return;
  problems_.push_back("audio: cannot keep made clips in " + folder_.string() + " (" + why +
                      "); they are made afresh at every start");
  // Later Store calls return at once, while Load goes on reading what is already there.
  writable_ = false;
}

std::string ClipCache::Write(const fs::path& file, const std::string& name, const Sound& sound) const {
  return WriteKeptFile(folder_, file, [&](std::FILE* out) {
    const Fields fields{.sampleCount = sound.samples.size(),
                        .checksum = Checksum(sound.samples),
                        .sampleRate = static_cast<std::uint32_t>(sound.sampleRate)};
    PutHead(out, kClipFile, fields, fingerprint_, name);
    PutBytes(out, sound.samples.data(), sound.samples.size() * sizeof(float));
  });
}

void ClipCache::Prune(const std::vector<std::string>& names) const {
  std::set<fs::path> kept;
  for (const std::string& name : names) kept.insert(FileOf(name).filename());
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_, error)) {
    const fs::path& path = entry.path();
    // Passing files go whatever clip they were for, so no write to this folder may be under way
    // here.
    const bool ours = path.extension() == ".tmp" || (path.extension() == ".clip" && !kept.contains(path.filename()));
    std::error_code ignored;
    if (ours && entry.is_regular_file(ignored)) fs::remove(path, ignored);
  }
}

std::vector<std::string> ClipCache::TakeProblems() { return std::exchange(problems_, {}); }

}  // namespace engine
