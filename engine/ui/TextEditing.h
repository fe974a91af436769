#pragma once

#include <string_view>

namespace engine {

class TextField;

// The keys a text field being edited takes besides typing.
enum class TextEdit {
  EraseBack,      // Backspace: the selection, or the character before the caret
  EraseWordBack,  // Ctrl+Backspace: the selection, or back to the start of the word before the caret
  SelectAll,      // Ctrl+A: what is typed next replaces the whole text
  Home,           // the caret to the start
  End,            // the caret to the end
};

// Typed or pasted text at the caret, replacing the selection. Line ends and other control
// characters are left out: a field holds one line.
void InsertText(TextField& field, std::string_view text);
void EditText(TextField& field, TextEdit edit);

}  // namespace engine
