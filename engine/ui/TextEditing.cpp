/*
 * Edits a field's text at its caret, which is a byte offset, while keeping whole UTF-8 characters
 * together. A selection covers the whole text, so typing or erasing first clears everything.
 */
#include "engine/ui/TextEditing.h"

#include <algorithm>

#include "engine/ui/TextField.h"

namespace engine {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx.
bool Continues(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The start of the UTF-8 character before `at`.
std::size_t CharacterBefore(const std::string& text, std::size_t at) {
  // The condition itself steps back, stopping on a lead byte or at 0.
  while (at > 0 && Continues(text[--at])) {
  }
  return at;
}

bool InWord(char byte) { return byte != ' ' && byte != '\t'; }

// The selection goes as a whole; true when there was one.
bool EraseSelection(TextField& field) {
  if (!field.allSelected) return false;
  field.text.clear();
  field.caret = 0;
  field.allSelected = false;
  return true;
}

}  // namespace

void InsertText(TextField& field, std::string_view text) {
  // This must come before caretAt is read, since erasing moves the caret to 0.
  EraseSelection(field);
  std::string kept;
  // The unsigned cast keeps bytes of 0x80 and above, which belong to multibyte characters.
  std::copy_if(text.begin(), text.end(), std::back_inserter(kept),
               [](char byte) { return static_cast<unsigned char>(byte) >= 0x20 && byte != 0x7f; });
  const std::size_t at = field.caretAt();
  field.text.insert(at, kept);
  field.caret = at + kept.size();
}

void EditText(TextField& field, TextEdit edit) {
  const std::size_t at = field.caretAt();
  switch (edit) {
    case TextEdit::EraseBack:
      if (EraseSelection(field) || at == 0) return;
      field.caret = CharacterBefore(field.text, at);
      field.text.erase(field.caret, at - field.caret);
      return;
    case TextEdit::EraseWordBack: {
      if (EraseSelection(field)) return;
      // Blanks go first, then the word: "one two  " becomes "one ".
      std::size_t from = at;
      while (from > 0 && !InWord(field.text[from - 1])) --from;
      while (from > 0 && InWord(field.text[from - 1])) --from;
      field.text.erase(from, at - from);
      field.caret = from;
      return;
    }
    // Returns early, because the line after the switch would drop the selection again.
    case TextEdit::SelectAll: field.allSelected = !field.text.empty(); return;
    case TextEdit::Home: field.caret = 0; break;
    case TextEdit::End: field.caret = field.text.size(); break;
  }
  field.allSelected = false;
}

}  // namespace engine
