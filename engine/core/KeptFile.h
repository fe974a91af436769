#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <type_traits>

namespace engine {

// The pieces of the files the caches keep in the data folder (made clips, made pictures): fields in
// the machine's own byte order (the files never leave it), texts with their length first, a
// checksum over the payload, and a file written whole before it takes its name.

bool GetBytes(std::FILE* in, void* bytes, std::size_t size);
template <typename T>
bool Get(std::FILE* in, T& value) {
  return GetBytes(in, &value, sizeof value);
}
// False for a text longer than a kept file ever holds.
bool GetText(std::FILE* in, std::string& text);

void PutBytes(std::FILE* out, const void* bytes, std::size_t size);
template <typename T>
void Put(std::FILE* out, const T& value) {
  PutBytes(out, &value, sizeof value);
}
void PutText(std::FILE* out, const std::string& text);

// What starts every kept file of one kind: its magic, its format's version and what it holds (for
// the log: "clip", "picture").
struct KeptKind {
  char magic[8];
  std::uint32_t version;
  const char* what;
};

// The head of a kept file: the kind's magic and version, the kind's own fields (a plain struct
// without padding, kept as its bytes), then the build's fingerprint and the name kept under.
void PutHeadBytes(std::FILE* out, const KeptKind& kind, const void* fields, std::size_t size,
                  const std::string& fingerprint, const std::string& name);
// Why the head does not count (not such a file, another build's, another name's); empty when it
// does and `fields` holds its fields.
std::string GetHeadBytes(std::FILE* in, const KeptKind& kind, void* fields, std::size_t size,
                         const std::string& fingerprint, const std::string& name);

template <typename Fields>
void PutHead(std::FILE* out, const KeptKind& kind, const Fields& fields, const std::string& fingerprint,
             const std::string& name) {
  static_assert(std::has_unique_object_representations_v<Fields>);
  PutHeadBytes(out, kind, &fields, sizeof fields, fingerprint, name);
}
template <typename Fields>
std::string GetHead(std::FILE* in, const KeptKind& kind, Fields& fields, const std::string& fingerprint,
                    const std::string& name) {
  static_assert(std::has_unique_object_representations_v<Fields>);
  return GetHeadBytes(in, kind, &fields, sizeof fields, fingerprint, name);
}

// FNV-1a over the bytes a 32-bit word at a time (`size` a multiple of 4).
std::uint64_t WordChecksum(const void* bytes, std::size_t size);

// A name as a file name: anything but letters, digits, '-' and '_' becomes '_'. Two names that meet
// this way only overwrite each other's file; the name kept inside tells them apart.
std::string KeptFileStem(const std::string& name);

// Writes `file` in `folder` (made owner-only when missing) through `write`, whole under a passing name
// beside it, then renamed into place (a link at the name is replaced, never followed). Why it could
// not be written; empty when it was.
std::string WriteKeptFile(const std::filesystem::path& folder, const std::filesystem::path& file,
                          const std::function<void(std::FILE*)>& write);

}  // namespace engine
