/*
 * Reads a level from text or a file and returns either the level or an error with its place. A
 * line-by-line parser fills a draft and notes where values stood; the checks against the map then
 * turn that draft into a level. Faults inside travel as exceptions from wherever they are found
 * and become a returned error at one point, LoadLevel. The header must be the first line with any
 * words, while settings, placed things and the grid may follow in any order.
 */
#include "scenes/level/LevelLoader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/core/DecimalText.h"
#include "scenes/level/LevelDraft.h"

namespace murk {
namespace {

using level_text::Fail;
using level_text::LevelDraft;
using level_text::PlacedEntry;

constexpr float kMaxMagnitude = 1e6f;
constexpr int kMaxExitNumber = 1000;
constexpr std::string_view kHeader = "murklevel 1";

// A view into the level's text plus its column, counted from 1. It is usable only while that text
// lives, so what goes into the draft is converted to numbers first.
struct Token {
  std::string_view text;
  int column = 0;
};

// Trims the right end only. A blank at the left of a grid row stays and is reported as an unknown
// cell, because dropping it would shift the row's columns.
std::string_view WithoutLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  return line;
}

// The words of a line, without its "//" comment.
std::vector<Token> Words(std::string_view line) {
  // Without a comment find gives npos, and substr then keeps the whole line.
  line = line.substr(0, line.find("//"));
  std::vector<Token> words;
  std::size_t at = 0;
  while (true) {
    at = line.find_first_not_of(" \t\r", at);
    if (at == std::string_view::npos) break;
    // The last word has no blank after it; min turns the npos into the line's end.
    const std::size_t past = std::min(line.find_first_of(" \t\r", at), line.size());
    words.push_back({line.substr(at, past - at), static_cast<int>(at) + 1});
    at = past;
  }
  return words;
}

// Safe to put in a log line whatever the text held.
std::string Quoted(std::string_view text) {
  constexpr std::size_t kLongest = 24;
  std::string quoted = "'";
  for (const char byte : text.substr(0, kLongest)) quoted += (byte >= ' ' && byte <= '~') ? byte : '?';
  if (text.size() > kLongest) quoted += "...";
  return quoted + "'";
}

// An unprintable byte is shown by its value, since Quoted would make it a bare '?': a tab reads as
// "byte 0x09". The cast to unsigned keeps bytes above 127 from giving a negative index where char
// is signed.
std::string CellQuoted(char byte) {
  if (byte >= ' ' && byte <= '~') return Quoted(std::string_view(&byte, 1));
  constexpr const char* kHex = "0123456789abcdef";
  const auto value = static_cast<unsigned char>(byte);
  return std::string("byte 0x") + kHex[value >> 4] + kHex[value & 15];
}

std::optional<Cell> CellOf(char symbol) {
  switch (symbol) {
    case '#': return Cell::Wall;
    case '.': return Cell::Room;
    case ':': return Cell::Corridor;
    default: return std::nullopt;
  }
}

// A small state machine: first the header, then keyword lines, and raw map rows between 'grid' and
// 'end'. An instance is good for one text, because Parse moves the draft out and the flags are not
// reset.
class LevelParser {
 public:
  LevelDraft Parse(std::string_view text) {
    int lineNumber = 0;
    std::size_t at = 0;
    while (at < text.size()) {
      const std::size_t past = std::min(text.find('\n', at), text.size());
      ReadLine(++lineNumber, text.substr(at, past - at));
      at = past + 1;
    }
    draft_.end = {lineNumber + 1, 1};
    Finish();
    return std::move(draft_);
  }

 private:
  void ReadLine(int line, std::string_view content) {
    // Tested first, because a map row is not split into words: inside the grid there are no
    // comments, and "//" counts as unknown cells.
    if (gridOpen_) return ReadGridLine(line, WithoutLineEnd(content));
    const std::vector<Token> words = Words(content);
    if (words.empty()) return;
    if (!sawHeader_) return ReadHeader(line, words);
    ReadKeyed(line, words);
  }

  void ReadHeader(int line, const std::vector<Token>& words) {
    // A well-formed header with another version gets its own message, so this must come before the
    // general test, which would let "murklevel 2" through.
    if (words[0].text == "murklevel" && words.size() == 2 && words[1].text != "1")
      Fail({line, words[1].column}, "unsupported level version " + Quoted(words[1].text) + "; this game reads 1");
    if (words.size() != 2 || words[0].text != "murklevel")
      Fail({line, words[0].column}, "a level starts with the line '" + std::string(kHeader) + "'");
    sawHeader_ = true;
  }

  void ReadKeyed(int line, const std::vector<Token>& words) {
    const std::string_view keyword = words[0].text;
    if (keyword == "cell") return ReadCellSize(line, words);
    if (keyword == "floor") return ReadHeight(line, words, floorLine_, draft_.floorHeight);
    if (keyword == "ceiling") return ReadHeight(line, words, ceilingLine_, draft_.ceilingHeight);
    if (keyword == "grid") return OpenGrid(line, words);
    if (keyword == "start") return ReadStart(line, words);
    if (keyword == "creature") return draft_.creatures.push_back(ReadPlacement(line, words, 1, "creature X Y Z YAW"));
    if (keyword == "exit") return draft_.exits.push_back(ReadNumbered(line, words, "exit NUMBER X Y Z YAW"));
    if (keyword == "guide") return draft_.guides.push_back(ReadNumbered(line, words, "guide EXIT X Y Z YAW"));
    if (keyword == "light") return ReadLight(line, words);
    Fail({line, words[0].column}, "unknown keyword " + Quoted(keyword));
  }

  // Settings are given at most once, so an edit cannot be silently overridden further down.
  static void Once(int line, const Token& keyword, std::optional<int>& seenOn) {
    if (seenOn)
      Fail({line, keyword.column},
           Quoted(keyword.text) + " is given twice (first on line " + std::to_string(*seenOn) + ")");
    seenOn = line;
  }

  // `count` leaves out the keyword. Callers run this before indexing into the words. A surplus is
  // reported at the first extra word, a shortage just past the last one: a bare "cell" at column 1
  // is faulted at column 5.
  static void ExpectValues(int line, const std::vector<Token>& words, std::size_t count, std::string_view usage) {
    if (words.size() == count + 1) return;
    if (words.size() > count + 1)
      Fail({line, words[count + 1].column}, "too many values; write: " + std::string(usage));
    const Token& last = words.back();
    Fail({line, last.column + static_cast<int>(last.text.size())},
         "missing values; write: " + std::string(usage));
  }

  static float Number(int line, const Token& word) {
    const std::optional<float> parsed = engine::ParseFloat(word.text);
    if (!parsed) Fail({line, word.column}, Quoted(word.text) + " is not a number");
    const float value = *parsed;
    if (std::fabs(value) > kMaxMagnitude) Fail({line, word.column}, Quoted(word.text) + " is out of range");
    return value;
  }

  // Both limits are allowed values.
  static float NumberWithin(int line, const Token& word, float low, float high, std::string_view what) {
    const float value = Number(line, word);
    if (value < low || value > high)
      Fail({line, word.column}, std::string(what) + " must be between " + level_text::FormatNumber(low) + " and " +
                                    level_text::FormatNumber(high) + ", not " + level_text::FormatNumber(value));
    return value;
  }

  void ReadCellSize(int line, const std::vector<Token>& words) {
    Once(line, words[0], cellLine_);
    ExpectValues(line, words, 1, "cell SIZE");
    cellSize_ = NumberWithin(line, words[1], 1, 10, "the cell size");
  }

  void ReadHeight(int line, const std::vector<Token>& words, std::optional<int>& seenOn, float& height) {
    Once(line, words[0], seenOn);
    ExpectValues(line, words, 1, std::string(words[0].text) + " HEIGHT");
    height = NumberWithin(line, words[1], -1000, 1000, "a height");
    // Written by both height lines, so the later one stands; the headroom check reports there, as
    // it needs both values.
    draft_.heightsAt = {line, words[1].column};
  }

  void ReadStart(int line, const std::vector<Token>& words) {
    if (draft_.start) Fail({line, words[0].column}, "'start' is given twice (first on line " +
                                                         std::to_string(draft_.start->at.line) + ")");
    draft_.start = ReadPlacement(line, words, 1, "start X Y Z YAW");
  }

  // `first` is the index of the x value: 1 after a bare keyword, 2 when a number comes between.
  // Four values are read from there, so the last index is first + 3, which is also the count of
  // values expected.
  static PlacedEntry ReadPlacement(int line, const std::vector<Token>& words, std::size_t first, std::string_view usage) {
    ExpectValues(line, words, first + 3, usage);
    const glm::vec3 position{Number(line, words[first]), Number(line, words[first + 1]), Number(line, words[first + 2])};
    const float yaw = NumberWithin(line, words[first + 3], -360, 360, "a yaw");
    return {{position, yaw}, {line, words[first].column}};
  }

  static level_text::NumberedEntry ReadNumbered(int line, const std::vector<Token>& words, std::string_view usage) {
    ExpectValues(line, words, 5, usage);
    const Token& numberWord = words[1];
    int number = 0;
    const char* last = numberWord.text.data() + numberWord.text.size();
    const auto [stop, fault] = std::from_chars(numberWord.text.data(), last, number);
    // The whole word must be consumed, so "2a" fails although from_chars reads the 2. A number too
    // large for an int comes back as an error, not as a wrapped value.
    if (fault != std::errc() || stop != last || number < 1 || number > kMaxExitNumber)
      Fail({line, numberWord.column}, "exit numbers are whole numbers from 1 to " + std::to_string(kMaxExitNumber) +
                                          ", not " + Quoted(numberWord.text));
    return {number, {line, numberWord.column}, ReadPlacement(line, words, 2, usage)};
  }

  void ReadLight(int line, const std::vector<Token>& words) {
    constexpr std::string_view kUsage = "light X Y Z RED GREEN BLUE INTENSITY RANGE [flicker AMOUNT]";
    // More than nine words means the optional part was begun, so both 'flicker' and its amount are
    // required. "flicker" alone makes ten words, and ten values are then expected, which reports
    // the amount as missing.
    ExpectValues(line, words, words.size() > 9 ? 10 : 8, kUsage);
    Light light;
    light.position = {Number(line, words[1]), Number(line, words[2]), Number(line, words[3])};
    for (int channel = 0; channel < 3; ++channel)
      light.colour[channel] = NumberWithin(line, words[4 + static_cast<std::size_t>(channel)], 0, 1, "a colour channel");
    light.intensity = NumberWithin(line, words[7], 0, 100, "the intensity");
    light.range = NumberWithin(line, words[8], 0.1f, 100, "the range");
    if (words.size() > 9) {
      if (words[9].text != "flicker") Fail({line, words[9].column}, "expected 'flicker', found " + Quoted(words[9].text));
      light.flicker = NumberWithin(line, words[10], 0, 1, "the flicker");
    }
    draft_.lights.push_back({light, {line, words[1].column}});
  }

  void OpenGrid(int line, const std::vector<Token>& words) {
    Once(line, words[0], gridLine_);
    ExpectValues(line, words, 0, "grid, then one line per row of the map, then end");
    gridOpen_ = true;
    firstRowLine_ = line + 1;
  }

  void ReadGridLine(int line, std::string_view row) {
    // Cannot be mistaken for a map row, since its letters are not cell symbols.
    if (row == "end") return CloseGrid(line);
    LevelGrid& grid = draft_.grid;
    if (row.empty()) Fail({line, 1}, "empty row in the grid; a grid ends with the line 'end'");
    // Tested before the row is added, so a map may have exactly kMaxMapCells rows but not one
    // more.
    if (grid.rows == kMaxMapCells) Fail({line, 1}, "the map has more than " + std::to_string(kMaxMapCells) + " rows");
    if (grid.rows == 0 && row.size() > static_cast<std::size_t>(kMaxMapCells))
      Fail({line, kMaxMapCells + 1}, "the map is wider than " + std::to_string(kMaxMapCells) + " cells");
    // The first row sets the width that the later rows must match.
    if (grid.rows == 0) grid.columns = static_cast<int>(row.size());
    if (row.size() != static_cast<std::size_t>(grid.columns))
      Fail({line, static_cast<int>(std::min(row.size(), static_cast<std::size_t>(grid.columns))) + 1},
           "this row is " + std::to_string(row.size()) + " cells wide, the first row " + std::to_string(grid.columns));
    for (std::size_t at = 0; at < row.size(); ++at) {
      const std::optional<Cell> cell = CellOf(row[at]);
      if (!cell) Fail({line, static_cast<int>(at) + 1}, "unknown cell " + CellQuoted(row[at]));
      grid.cells.push_back(*cell);
    }
    ++grid.rows;
  }

  void CloseGrid(int line) {
    gridOpen_ = false;
    const LevelGrid& grid = draft_.grid;
    if (grid.rows == 0) Fail({line, 1}, "the grid has no rows");
    // An open cell on the edge would let the player walk off the map.
    for (int row = 0; row < grid.rows; ++row)
      for (int column = 0; column < grid.columns; ++column) {
        const bool onEdge = row == 0 || column == 0 || row == grid.rows - 1 || column == grid.columns - 1;
        // Adding the row index gives the right line because each line after 'grid' is exactly one
        // row; empty rows were refused.
        if (onEdge && grid.IsOpen({column, row}))
          Fail({firstRowLine_ + row, column + 1}, "open cell on the edge of the map; surround the map with walls");
      }
  }

  // An unclosed grid is reported first, at its opening line; gridOpen_ is set only after
  // gridLine_, so the dereference holds. The cell size is copied into the grid here because a
  // 'cell' line may also come after the map.
  void Finish() {
    if (gridOpen_) Fail({*gridLine_, 1}, "the grid has no 'end' line");
    if (!sawHeader_) Fail({1, 1}, "the level is empty; it starts with the line '" + std::string(kHeader) + "'");
    if (!gridLine_) Fail(draft_.end, "the level has no grid");
    draft_.grid.cellSize = cellSize_;
  }

  LevelDraft draft_;
  bool sawHeader_ = false;
  bool gridOpen_ = false;
  int firstRowLine_ = 0;
  float cellSize_ = 2;
  // The line where each setting was given, for the message about a repeat. Empty means not given:
  // the cell size and heights then keep their defaults, while a missing grid is an error.
  std::optional<int> cellLine_;
  std::optional<int> floorLine_;
  std::optional<int> ceilingLine_;
  std::optional<int> gridLine_;
};

}  // namespace

std::string LevelError::Describe() const {
  if (line == 0) return message;
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

LevelResult LoadLevel(std::string_view text) {
  if (text.size() > kMaxLevelBytes) return LevelError{0, 0, "the level is larger than 1 MiB"};
  try {
    return level_text::CheckedLevel(LevelParser().Parse(text));
  } catch (const level_text::LevelFault& fault) {
    return fault.error();
  } catch (const std::exception& failure) {
    return LevelError{0, 0, std::string("the level could not be loaded: ") + failure.what()};
  }
}

LevelResult LoadLevelFile(const std::filesystem::path& path) {
  const std::string name = path.string();
  std::error_code fault;
  // The overload with an error code reports a missing file through `fault` instead of throwing, as
  // this call is outside LoadLevel's try block.
  const std::uintmax_t size = std::filesystem::file_size(path, fault);
  if (fault) return LevelError{0, 0, "cannot read " + name + ": " + fault.message()};
  // Checked before the buffer is allocated, so an oversized file is turned away without being
  // read.
  if (size > kMaxLevelBytes) return LevelError{0, 0, name + " is larger than 1 MiB"};
  // Binary, so that line ends are not translated and the bytes read match the size asked for. The
  // parser drops the '\r' of Windows line ends itself.
  std::ifstream file(path, std::ios::binary);
  std::string text(static_cast<std::size_t>(size), '\0');
  // Also fails when the file could not be opened or has become shorter since its size was taken.
  // An empty file passes and gets the parser's message about an empty level.
  if (!file.read(text.data(), static_cast<std::streamsize>(text.size())))
    return LevelError{0, 0, "cannot read " + name};
  return LoadLevel(text);
}

}  // namespace murk
