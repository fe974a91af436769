#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "app/console/Console.h"
#include "engine/ui/Layout.h"

namespace engine {
class Canvas;
struct TextStyle;
struct WindowEvent;
}  // namespace engine

namespace murk {

// The developer console over the window, opened and closed by the backquote key. Lines run through
// the game's Console, so they print exactly what they print headless; the overlay shows every line
// the console writes. While open it takes the keys, the typing and the pointer, so the game behind
// it stands still; the window's own keys (F11, F12, Alt combinations) and window events pass on.
class ConsoleOverlay {
 public:
  explicit ConsoleOverlay(Console& console);
  ~ConsoleOverlay();
  ConsoleOverlay(const ConsoleOverlay&) = delete;
  ConsoleOverlay& operator=(const ConsoleOverlay&) = delete;

  // True when the event was the overlay's and the game must not see it.
  bool HandleEvent(const engine::WindowEvent& event);
  // Slides the panel and blinks the caret; once a frame, after the frame's events.
  void Update(double realSeconds);
  void Draw(engine::Canvas& canvas);
  bool open() const { return open_; }

  // The history as shown, oldest first, and the line being typed.
  const std::deque<std::string>& lines() const { return lines_; }
  const std::string& input() const { return input_; }

 private:
  void Toggle();
  void HandleKey(const engine::WindowEvent& event);
  void TypeText(std::string_view text);
  void Erase();
  void Submit();
  void Recall(int step);
  void Scroll(int rows);
  void Complete();
  void Keep(std::string_view line);
  void DrawHistory(engine::Canvas& canvas, const engine::ScreenBox& area, const engine::TextStyle& style,
                   float rowHeight);
  void DrawInput(engine::Canvas& canvas, const engine::ScreenBox& row, const engine::TextStyle& style);

  Console& console_;
  int watch_ = 0;
  bool open_ = false;
  // The key that opens or closes the overlay also types its character; that text is not the game's.
  bool swallowText_ = false;
  float shown_ = 0;  // how far the panel is down, 0 to 1
  double caretClock_ = 0;
  std::deque<std::string> lines_;
  std::string input_;
  std::string draft_;  // what was typed before going up the history
  std::vector<std::string> history_;
  std::size_t recalled_ = 0;  // the history line shown; history_.size() for the draft
  int scroll_ = 0;            // rows back from the newest
  int pageRows_ = 10;         // rows the last drawing had room for
};

}  // namespace murk
