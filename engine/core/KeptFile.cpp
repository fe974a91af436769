/*
 * Reads and writes the head of a kept file and puts a finished file in place by a rename.
 * PutHeadBytes and GetHeadBytes must go through the same fields in the same order, since the
 * fields carry no tags. The Put functions return no result: a failed write stays in the stream's
 * error flag until WriteKeptFile looks at it.
 */
#include "engine/core/KeptFile.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/PrivateFiles.h"

namespace engine {
namespace {

// Caps what GetText allocates, so a damaged length cannot ask for up to 4 GiB.
constexpr std::uint32_t kLongestText = 4096;

std::string LastError() { return std::error_code(errno, std::system_category()).message(); }

}  // namespace

bool GetBytes(std::FILE* in, void* bytes, std::size_t size) { return std::fread(bytes, 1, size, in) == size; }

bool GetText(std::FILE* in, std::string& text) {
  std::uint32_t size = 0;
  if (!Get(in, size) || size > kLongestText) return false;
  text.resize(size);
  return GetBytes(in, text.data(), size);
}

void PutBytes(std::FILE* out, const void* bytes, std::size_t size) { std::fwrite(bytes, 1, size, out); }

void PutText(std::FILE* out, const std::string& text) {
  Put(out, static_cast<std::uint32_t>(text.size()));
  PutBytes(out, text.data(), text.size());
}

void PutHeadBytes(std::FILE* out, const KeptKind& kind, const void* fields, std::size_t size,
                  const std::string& fingerprint, const std::string& name) {
  PutBytes(out, kind.magic, sizeof kind.magic);
  Put(out, kind.version);
  PutBytes(out, fields, size);
  PutText(out, fingerprint);
  PutText(out, name);
}

// On refusal `fields` may already be overwritten, so it counts only when the result is empty.
std::string GetHeadBytes(std::FILE* in, const KeptKind& kind, void* fields, std::size_t size,
                         const std::string& fingerprint, const std::string& name) {
  char magic[sizeof kind.magic] = {};
  std::uint32_t version = 0;
  std::string keptFingerprint, keptName;
  const bool whole = GetBytes(in, magic, sizeof magic) && Get(in, version) && GetBytes(in, fields, size) &&
                     GetText(in, keptFingerprint) && GetText(in, keptName);
  if (!whole || std::memcmp(magic, kind.magic, sizeof magic) != 0) return std::string("is not a ") + kind.what + " file";
  if (version != kind.version || keptFingerprint != fingerprint) return "was written by another build";
  if (keptName != name) return std::string("holds another ") + kind.what;
  return {};
}

std::uint64_t WordChecksum(const void* bytes, std::size_t size) {
  const auto* at = static_cast<const unsigned char*>(bytes);
  std::uint64_t hash = 14695981039346656037ull;
  for (std::size_t i = 0; i + 4 <= size; i += 4) {
    std::uint32_t word = 0;
    std::memcpy(&word, at + i, sizeof word);
    hash = (hash ^ word) * 1099511628211ull;
  }
  return hash;
}

std::string KeptFileStem(const std::string& name) {
  std::string stem = name;
  for (char& c : stem) {
    // '/' and '.' become '_' too, so the stem stays a single name within its folder: "door/open.2"
    // gives "door_open_2".
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    if (!plain) c = '_';
  }
  return stem;
}

std::string WriteKeptFile(const std::filesystem::path& folder, const std::filesystem::path& file,
                          const std::function<void(std::FILE*)>& write) {
  if (const std::error_code error = CreatePrivateFolder(folder)) return error.message();
  std::error_code error;
  std::filesystem::path passing;
  FileHandle out = CreatePassingFile(file, passing, error);
  if (!out) return error.message();
  write(out.get());
  // fclose writes out what is still buffered, so a full disk may show only here. release() keeps
  // FileHandle from closing the stream a second time.
  const bool written = !std::ferror(out.get()) && std::fclose(out.release()) == 0;
  if (written) std::filesystem::rename(passing, file, error);
  // Taken before the clean-up, because remove() reuses `error`.
  const std::string why = !written ? LastError() : error ? error.message() : std::string();
  if (!why.empty()) std::filesystem::remove(passing, error);
  return why;
}

}  // namespace engine
