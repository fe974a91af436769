#include "engine/audio/ClipCache.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <set>
#include <system_error>
#include <utility>

#include "engine/core/PrivateFiles.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The file: this header, then the samples as 32-bit floats, in the machine's own byte order (the
// files never leave it).
constexpr char kMagic[8] = {'C', 'L', 'I', 'P', 'D', 'A', 'T', 'A'};
constexpr std::uint32_t kVersion = 1;
constexpr std::uint32_t kChannels = 1;
constexpr std::uint32_t kLongestText = 4096;

struct Header {
  std::uint32_t version = kVersion;
  std::uint32_t sampleRate = 0;
  std::uint32_t channels = kChannels;
  std::uint64_t sampleCount = 0;
  std::uint64_t checksum = 0;
};

// FNV-1a over the samples' bits, a word at a time.
std::uint64_t Checksum(const std::vector<float>& samples) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const float sample : samples) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &sample, sizeof bits);
    hash = (hash ^ bits) * 1099511628211ull;
  }
  return hash;
}

bool GetBytes(std::FILE* in, void* bytes, std::size_t size) { return std::fread(bytes, 1, size, in) == size; }

template <typename T>
bool Get(std::FILE* in, T& value) {
  return GetBytes(in, &value, sizeof value);
}

bool GetText(std::FILE* in, std::string& text) {
  std::uint32_t size = 0;
  if (!Get(in, size) || size > kLongestText) return false;
  text.resize(size);
  return GetBytes(in, text.data(), size);
}

void PutBytes(std::FILE* out, const void* bytes, std::size_t size) { std::fwrite(bytes, 1, size, out); }

template <typename T>
void Put(std::FILE* out, const T& value) {
  PutBytes(out, &value, sizeof value);
}

void PutText(std::FILE* out, const std::string& text) {
  Put(out, static_cast<std::uint32_t>(text.size()));
  PutBytes(out, text.data(), text.size());
}

std::string LastError() { return std::error_code(errno, std::system_category()).message(); }

// Clip names as file names: anything but letters, digits, '-' and '_' becomes '_'. Two names that
// meet this way only overwrite each other's file; the name inside tells them apart.
std::string FileStem(const std::string& name) {
  std::string stem = name;
  for (char& c : stem) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    if (!plain) c = '_';
  }
  return stem;
}

}  // namespace

ClipCache::ClipCache(fs::path folder, std::string buildFingerprint)
    : folder_(std::move(folder)), fingerprint_(std::move(buildFingerprint)) {}

fs::path ClipCache::FileOf(const std::string& name) const { return folder_ / (FileStem(name) + ".clip"); }

std::optional<Sound> ClipCache::Load(const std::string& name, const ClipLibrary::Shape& shape) {
  const fs::path file = FileOf(name);
  std::error_code error;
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
  std::FILE* in = opened.get();
  char magic[sizeof kMagic] = {};
  Header header;
  std::string fingerprint, keptName;
  const bool whole = GetBytes(in, magic, sizeof magic) && Get(in, header.version) && Get(in, header.sampleRate) &&
                     Get(in, header.channels) && Get(in, header.sampleCount) && Get(in, header.checksum) &&
                     GetText(in, fingerprint) && GetText(in, keptName);
  if (!whole || std::memcmp(magic, kMagic, sizeof kMagic) != 0) return "is not a clip file";
  if (header.version != kVersion || fingerprint != fingerprint_) return "was written by another build";
  if (keptName != name || header.channels != kChannels ||
      header.sampleRate != static_cast<std::uint32_t>(shape.sampleRate) || header.sampleCount != shape.sampleCount)
    return "holds another clip";
  sound.sampleRate = shape.sampleRate;
  sound.samples.resize(shape.sampleCount);
  const bool samples = GetBytes(in, sound.samples.data(), shape.sampleCount * sizeof(float));
  if (!samples || std::fgetc(in) != EOF) return "is cut short or too long";
  if (Checksum(sound.samples) != header.checksum) return "is damaged";
  return {};
}

void ClipCache::Store(const std::string& name, const Sound& sound) {
  if (!writable_) return;
  const std::string why = Write(FileOf(name), name, sound);
  if (why.empty()) return;
  problems_.push_back("audio: cannot keep made clips in " + folder_.string() + " (" + why +
                      "); they are made afresh at every start");
  writable_ = false;
}

std::string ClipCache::Write(const fs::path& file, const std::string& name, const Sound& sound) const {
  if (const std::error_code error = CreatePrivateFolder(folder_)) return error.message();
  std::error_code error;
  fs::path passing;
  FileHandle out = CreatePassingFile(file, passing, error);
  if (!out) return error.message();
  PutBytes(out.get(), kMagic, sizeof kMagic);
  const Header header{.sampleRate = static_cast<std::uint32_t>(sound.sampleRate),
                      .sampleCount = sound.samples.size(),
                      .checksum = Checksum(sound.samples)};
  Put(out.get(), header.version);
  Put(out.get(), header.sampleRate);
  Put(out.get(), header.channels);
  Put(out.get(), header.sampleCount);
  Put(out.get(), header.checksum);
  PutText(out.get(), fingerprint_);
  PutText(out.get(), name);
  PutBytes(out.get(), sound.samples.data(), sound.samples.size() * sizeof(float));
  const bool written = !std::ferror(out.get()) && std::fclose(out.release()) == 0;
  // A link at the file's name is replaced, never followed.
  if (written) fs::rename(passing, file, error);
  const std::string why = !written ? LastError() : error ? error.message() : std::string();
  if (!why.empty()) fs::remove(passing, error);
  return why;
}

void ClipCache::Prune(const std::vector<std::string>& names) const {
  std::set<fs::path> kept;
  for (const std::string& name : names) kept.insert(FileOf(name).filename());
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_, error)) {
    const fs::path& path = entry.path();
    const bool ours = path.extension() == ".tmp" || (path.extension() == ".clip" && !kept.contains(path.filename()));
    std::error_code ignored;
    if (ours && entry.is_regular_file(ignored)) fs::remove(path, ignored);
  }
}

std::vector<std::string> ClipCache::TakeProblems() { return std::exchange(problems_, {}); }

}  // namespace engine
