#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

#include "scenes/level/Level.h"

namespace murk {

// Why a level text was refused, and where: "line 12, column 5: unknown cell 'Q'".
struct LevelError {
  int line = 0;    // from 1; 0 when the fault has no place in the text (an unreadable file)
  int column = 0;  // from 1, counted in bytes
  std::string message;

  std::string Describe() const;
};

using LevelResult = std::variant<Level, LevelError>;

// Bigger texts are refused outright, which bounds what a load may allocate.
inline constexpr std::size_t kMaxLevelBytes = std::size_t{1} << 20;
inline constexpr int kMaxMapCells = 512;  // per side

// Reads a level in the text format of docs/LEVELS.md. Never throws: any fault comes back as an error.
LevelResult LoadLevel(std::string_view text);
LevelResult LoadLevelFile(const std::filesystem::path& path);

}  // namespace murk
