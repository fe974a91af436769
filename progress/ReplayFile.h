#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "progress/Replay.h"

namespace murk {

inline constexpr std::uint16_t kReplayFormatVersion = 1;
// What a reader takes at most: a file, what it unpacks to, its frames (a day at 60 frames a second).
inline constexpr std::size_t kMaxReplayFileBytes = 8u << 20;
inline constexpr std::size_t kMaxReplayPayloadBytes = 64u << 20;
inline constexpr std::size_t kMaxReplayFrames = 24u * 60 * 60 * 60;

// The replay as a file's bytes (docs/REPLAY.md): a fixed head, then the rest compressed with zlib.
std::vector<std::uint8_t> EncodeReplay(const Replay& replay);
// The replay the bytes hold; nothing, with the reason in `problem`, for bytes that are not a whole,
// sound replay of this format: the reader trusts no length or count it reads.
std::optional<Replay> DecodeReplay(std::span<const std::uint8_t> bytes, std::string& problem);

// Reads a replay file (at most kMaxReplayFileBytes); the reason in `problem` when it cannot.
std::optional<Replay> ReadReplayFile(const std::filesystem::path& file, std::string& problem);
// Writes it whole under a passing name, then renames it into place; why not, or empty.
std::string WriteReplayFile(const std::filesystem::path& file, const Replay& replay);

}  // namespace murk
