#include "engine/audio/ClipCache.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <set>
#include <system_error>
#include <utility>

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

template <typename T>
bool Get(std::istream& in, T& value) {
  return static_cast<bool>(in.read(reinterpret_cast<char*>(&value), sizeof value));
}

bool GetText(std::istream& in, std::string& text) {
  std::uint32_t size = 0;
  if (!Get(in, size) || size > kLongestText) return false;
  text.resize(size);
  return static_cast<bool>(in.read(text.data(), size));
}

template <typename T>
void Put(std::ostream& out, const T& value) {
  out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

void PutText(std::ostream& out, const std::string& text) {
  Put(out, static_cast<std::uint32_t>(text.size()));
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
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
  if (!fs::exists(file, error)) return std::nullopt;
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
  std::ifstream in(file, std::ios::binary);
  char magic[sizeof kMagic] = {};
  Header header;
  std::string fingerprint, keptName;
  const bool whole = in.read(magic, sizeof magic) && Get(in, header.version) && Get(in, header.sampleRate) &&
                     Get(in, header.channels) && Get(in, header.sampleCount) && Get(in, header.checksum) &&
                     GetText(in, fingerprint) && GetText(in, keptName);
  if (!whole || std::memcmp(magic, kMagic, sizeof kMagic) != 0) return "is not a clip file";
  if (header.version != kVersion || fingerprint != fingerprint_) return "was written by another build";
  if (keptName != name || header.channels != kChannels ||
      header.sampleRate != static_cast<std::uint32_t>(shape.sampleRate) || header.sampleCount != shape.sampleCount)
    return "holds another clip";
  sound.sampleRate = shape.sampleRate;
  sound.samples.resize(shape.sampleCount);
  in.read(reinterpret_cast<char*>(sound.samples.data()),
          static_cast<std::streamsize>(shape.sampleCount * sizeof(float)));
  if (!in || in.peek() != std::ifstream::traits_type::eof()) return "is cut short or too long";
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
  std::error_code error;
  fs::create_directories(folder_, error);
  if (error) return error.message();
  fs::path passing = file;
  passing += ".tmp";
  {
    std::ofstream out(passing, std::ios::binary | std::ios::trunc);
    if (!out) return LastError();
    out.write(kMagic, sizeof kMagic);
    const Header header{.sampleRate = static_cast<std::uint32_t>(sound.sampleRate),
                        .sampleCount = sound.samples.size(),
                        .checksum = Checksum(sound.samples)};
    Put(out, header.version);
    Put(out, header.sampleRate);
    Put(out, header.channels);
    Put(out, header.sampleCount);
    Put(out, header.checksum);
    PutText(out, fingerprint_);
    PutText(out, name);
    out.write(reinterpret_cast<const char*>(sound.samples.data()),
              static_cast<std::streamsize>(sound.samples.size() * sizeof(float)));
    out.close();
    if (!out) {
      const std::string why = LastError();
      fs::remove(passing, error);
      return why;
    }
  }
  fs::rename(passing, file, error);
  if (!error) return {};
  std::error_code ignored;
  fs::remove(passing, ignored);
  return error.message();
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
