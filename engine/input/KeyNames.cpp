/*
 * Gives keys and pad buttons readable names. Runs of consecutive key codes are computed, the rest
 * are looked up in a table, and a code with no name still gets a numbered one, so the result is
 * never empty.
 */
#include "engine/input/InputBackend.h"

#include <array>

namespace engine {

std::string UsKeyName(Key key) {
  const auto code = static_cast<int>(key);
  // 4 gives A and 29 gives Z.
  if (code >= 4 && code <= 29) return std::string(1, static_cast<char>('A' + code - 4));
  // Covers 1 to 9 only: 0 follows 9 in the codes, at 39, so it sits in the table, as does keypad 0
  // at 98.
  if (code >= 30 && code <= 38) return std::string(1, static_cast<char>('1' + code - 30));
  if (code >= 58 && code <= 69) return "F" + std::to_string(code - 57);
  if (code >= 89 && code <= 97) return "Keypad " + std::to_string(code - 88);
  struct Named {
    int code;
    const char* name;
  };
  constexpr Named kNames[] = {
      {39, "0"},          {40, "Return"},      {41, "Escape"},     {42, "Backspace"},    {43, "Tab"},
      {44, "Space"},      {45, "-"},           {46, "="},          {47, "["},            {48, "]"},
      {49, "\\"},         {51, ";"},           {52, "'"},          {53, "`"},            {54, ","},
      {55, "."},          {56, "/"},           {57, "CapsLock"},   {73, "Insert"},       {74, "Home"},
      {75, "PageUp"},     {76, "Delete"},      {77, "End"},        {78, "PageDown"},     {79, "Right"},
      {80, "Left"},       {81, "Down"},        {82, "Up"},         {88, "Keypad Enter"}, {98, "Keypad 0"},
      {224, "Left Ctrl"}, {225, "Left Shift"}, {226, "Left Alt"},  {227, "Left GUI"},    {228, "Right Ctrl"},
      {229, "Right Shift"}, {230, "Right Alt"}, {231, "Right GUI"},
  };
  for (const Named& named : kNames)
    if (named.code == code) return named.name;
  // For example, code 100 reads "Key 100".
  return "Key " + std::to_string(code);
}

std::string PadButtonName(PadButton button) {
  // Indexed by the enumerator's value, so the names must stay in PadButton's order; a missing one
  // would leave a null pointer at the end.
  constexpr std::array<const char*, static_cast<std::size_t>(PadButton::Count)> kNames = {
      "A", "B", "X", "Y", "Back", "Guide", "Start", "Left stick", "Right stick", "Left shoulder", "Right shoulder",
      "D-pad up", "D-pad down", "D-pad left", "D-pad right"};
  const auto index = static_cast<std::size_t>(button);
  // Count itself is out of range and reads "Button 15".
  return index < kNames.size() ? kNames[index] : "Button " + std::to_string(index);
}

}  // namespace engine
