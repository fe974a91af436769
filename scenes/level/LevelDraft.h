#pragma once

#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "scenes/level/Level.h"
#include "scenes/level/LevelLoader.h"

// Shared by the loader's two halves: what the text said, with where it said it, before the
// checks against the map. Not for use outside scenes/level.
namespace murk::level_text {

struct TextPlace {
  int line = 0;
  int column = 0;
};

struct PlacedEntry {
  Placement placement;
  TextPlace at;  // the x value
};

struct NumberedEntry {
  int number = 0;
  TextPlace numberAt;
  PlacedEntry entry;
};

struct LightEntry {
  Light light;
  TextPlace at;
};

struct LevelDraft {
  LevelGrid grid;
  float floorHeight = 0;
  float ceilingHeight = 3;
  TextPlace heightsAt;  // the value on the later of the floor and ceiling lines
  std::optional<PlacedEntry> start;
  std::vector<PlacedEntry> creatures;
  std::vector<NumberedEntry> exits;
  std::vector<NumberedEntry> guides;  // number: the exit they belong to
  std::vector<LightEntry> lights;
  TextPlace end;  // just past the text, where missing things are reported
};

// Raised inside the loader only; LoadLevel turns it into its result.
class LevelFault : public std::exception {
 public:
  explicit LevelFault(LevelError error) : error_(std::move(error)) {}
  const LevelError& error() const { return error_; }
  const char* what() const noexcept override { return error_.message.c_str(); }

 private:
  LevelError error_;
};

[[noreturn]] inline void Fail(TextPlace at, std::string message) {
  throw LevelFault(LevelError{at.line, at.column, std::move(message)});
}

// Shortest text that reads back as the same float.
std::string FormatNumber(float value);

// Checks every placed thing against the map and heights, then builds the level with its geometry.
Level CheckedLevel(LevelDraft draft);

}  // namespace murk::level_text
