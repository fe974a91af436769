/*
 * Edits one input line from window events, runs it through the Console and draws the results as
 * rows of text. Whatever the console writes comes back through the watch set in the constructor to
 * Keep, which splits it into rows and drops the oldest. HandleEvent decides what the overlay
 * consumes, Update moves the slide and the caret clock, and Draw paints the input row at the
 * panel's foot with the history rising above it. Draw also records how many rows fit, which the
 * paging keys use later.
 */
#include "app/window/ConsoleOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/UiColours.h"
#include "engine/window/WindowEvent.h"

namespace murk {
namespace {

// Counts rows after splitting, so one long console line can use up several.
constexpr std::size_t kLinesKept = 2000;
// Longer lines (a state dump) are kept as several rows of this many bytes.
constexpr std::size_t kRowBytes = 160;
constexpr double kSlideSeconds = 0.12;
constexpr double kCaretPeriod = 1.0;
constexpr float kScreenShare = 0.5f;  // of the window's height
constexpr int kWheelRows = 3;
constexpr std::string_view kPrompt = "> ";

using namespace engine::ui_colours;
constexpr glm::vec4 kBacking = WithAlpha(kControlFill, 0.9f);
constexpr glm::vec4 kRim = WithAlpha(kControlPressed, 0.95f);
constexpr glm::vec4 kText = kPale;
constexpr glm::vec4 kEcho{0.98f, 0.9f, 0.62f, 1};
constexpr glm::vec4 kFault{0.96f, 0.36f, 0.28f, 1};
constexpr glm::vec4 kInputRow{1, 1, 1, 0.06f};

// UTF-8 bytes after the first of a character have the form 10xxxxxx.
bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Cut at a character boundary at or before `bytes`.
std::size_t CutAt(std::string_view text, std::size_t bytes) {
  // Also keeps text[bytes] below within range.
  if (bytes >= text.size()) return text.size();
  while (bytes > 0 && IsContinuation(text[bytes])) --bytes;
  return bytes;
}

// The colour follows from the row's own prefix, as no kind is stored with it.
glm::vec4 ColourOf(std::string_view line) {
  if (line.starts_with("error: ")) return kFault;
  if (line.starts_with(kPrompt)) return kEcho;
  return kText;
}

}  // namespace

// The callback holds `this`, so the destructor has to end the watch before the object goes.
ConsoleOverlay::ConsoleOverlay(Console& console)
    : console_(console), watch_(console.Watch([this](std::string_view line) { Keep(line); })) {}

ConsoleOverlay::~ConsoleOverlay() { console_.Unwatch(watch_); }

bool ConsoleOverlay::HandleEvent(const engine::WindowEvent& event) {
  using Type = engine::WindowEvent::Type;
  switch (event.type) {
    case Type::KeyDown:
      // Tested before open_, so the key works in both states. Repeats are consumed without
      // toggling, or a held key would make the panel flap.
      if (event.key == engine::WindowKey::Backquote) {
        if (!event.repeat) Toggle();
        return true;
      }
      // Another key has come, so the next text belongs to that key and must not be lost.
      swallowText_ = false;
      if (!open_ || event.alt || event.key == engine::WindowKey::F11 || event.key == engine::WindowKey::F12)
        return false;
      HandleKey(event);
      return true;
    case Type::Text:
      if (swallowText_) {
        swallowText_ = false;
        return true;
      }
      if (open_) TypeText(event.text);
      return open_;
    case Type::Wheel:
      // A wheel step of 1 moves three rows; movements that round to zero do not scroll.
      if (open_) Scroll(static_cast<int>(std::lround(event.wheel)) * kWheelRows);
      return open_;
    case Type::PointerMove:
    case Type::PointerDown:
    case Type::PointerUp:
      return open_;
    default:
      return false;
  }
}

void ConsoleOverlay::Toggle() {
  open_ = !open_;
  // Set on closing as well as opening, since the key's text event arrives after this one either
  // way.
  swallowText_ = true;
  caretClock_ = 0;
}

void ConsoleOverlay::HandleKey(const engine::WindowEvent& event) {
  switch (event.key) {
    case engine::WindowKey::Escape: open_ = false; break;
    case engine::WindowKey::Return: Submit(); break;
    case engine::WindowKey::Backspace: Erase(); break;
    case engine::WindowKey::Tab: Complete(); break;
    case engine::WindowKey::Up: Recall(-1); break;
    case engine::WindowKey::Down: Recall(1); break;
    // Half of what the last drawing showed, at least one row: 10 rows give a step of 5.
    case engine::WindowKey::PageUp: Scroll(std::max(1, pageRows_ / 2)); break;
    case engine::WindowKey::PageDown: Scroll(-std::max(1, pageRows_ / 2)); break;
    default: break;
  }
}

void ConsoleOverlay::TypeText(std::string_view text) {
  // Drops control characters and DEL. The unsigned cast keeps UTF-8 bytes from 0x80 up, which a
  // signed char would make negative.
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) input_ += c;
  caretClock_ = 0;
}

// Removes one whole UTF-8 character: the loop takes its continuation bytes, then the last pop
// takes its first byte.
void ConsoleOverlay::Erase() {
  while (!input_.empty() && IsContinuation(input_.back())) input_.pop_back();
  if (!input_.empty()) input_.pop_back();
  caretClock_ = 0;
}

void ConsoleOverlay::Submit() {
  const std::string line = std::move(input_);
  // A moved-from string has no specified content, so it is emptied explicitly.
  input_.clear();
  draft_.clear();
  scroll_ = 0;
  // Blank input is neither echoed, remembered nor run, but it has already brought the view back to
  // the newest row.
  if (line.find_first_not_of(" \t") == std::string::npos) return;
  if (history_.empty() || history_.back() != line) history_.push_back(line);
  recalled_ = history_.size();
  // Echoed before it runs, so that its output lands below it.
  Keep(std::string(kPrompt) + line);
  console_.Execute(line);
}

void ConsoleOverlay::Recall(int step) {
  if (history_.empty()) return;
  if (recalled_ == history_.size()) draft_ = input_;
  if (step < 0 && recalled_ > 0) --recalled_;
  if (step > 0 && recalled_ < history_.size()) ++recalled_;
  input_ = recalled_ == history_.size() ? draft_ : history_[recalled_];
}

// Positive steps go towards older rows. With 50 rows the offset stays within 0 to 49, so the
// oldest row can still be reached; with none it is 0.
void ConsoleOverlay::Scroll(int rows) {
  const int newest = std::max(0, static_cast<int>(lines_.size()) - 1);
  scroll_ = std::clamp(scroll_ + rows, 0, newest);
}

// The command name typed so far, completed as far as the known commands agree.
void ConsoleOverlay::Complete() {
  // After a space the typing is in the arguments, which are not completed.
  if (input_.find(' ') != std::string::npos) return;
  std::vector<std::string_view> matches;
  for (const auto& [name, command] : console_.commands())
    if (name.starts_with(input_)) matches.push_back(name);
  if (matches.empty()) return;
  if (matches.size() == 1) {
    input_ = std::string(matches.front()) + " ";
    return;
  }
  // Shrinks to the prefix shared by every match: "screenshot" and "scene" leave "sce". It cannot
  // become shorter than the input, which all matches start with.
  std::string_view common = matches.front();
  for (std::string_view name : matches)
    while (!name.starts_with(common)) common.remove_suffix(1);
  if (common.size() > input_.size()) {
    input_ = common;
    return;
  }
  // The input is already the whole shared prefix, so the candidates are listed instead.
  std::string list;
  for (std::string_view name : matches) list += std::string(name) + "  ";
  Keep(list);
}

// Both loops run at least once, so an empty line still makes one empty row. "a\n\nb" makes three
// rows, while a closing newline adds none; 400 ASCII bytes become rows of 160, 160 and 80.
void ConsoleOverlay::Keep(std::string_view line) {
  do {
    const std::size_t newline = line.find('\n');
    std::string_view part = line.substr(0, newline);
    do {
      // CutAt gives 0 for an empty part or for stray continuation bytes. Taking at least 1
      // guarantees progress, and the min below keeps remove_prefix within the part.
      const std::size_t cut = std::max<std::size_t>(1, CutAt(part, kRowBytes));
      lines_.emplace_back(part.substr(0, cut));
      part.remove_prefix(std::min(cut, part.size()));
      // Rows scrolled back stay where the reader left them.
      if (scroll_ > 0) ++scroll_;
    } while (!part.empty());
    line = newline == std::string_view::npos ? std::string_view() : line.substr(newline + 1);
  } while (!line.empty());
  while (lines_.size() > kLinesKept) lines_.pop_front();
  // Dropping old rows may have left the offset beyond the oldest one.
  scroll_ = std::min(scroll_, std::max(0, static_cast<int>(lines_.size()) - 1));
}

void ConsoleOverlay::Update(double realSeconds) {
  // The toggle's text is expected among the same frame's events; later text must get through.
  swallowText_ = false;
  // A full slide takes kSlideSeconds, so a frame of 0.03 s moves the panel a quarter of the way.
  // Negative time counts as none.
  const float step = static_cast<float>(std::max(0.0, realSeconds) / kSlideSeconds);
  shown_ = std::clamp(shown_ + (open_ ? step : -step), 0.0f, 1.0f);
  caretClock_ = std::fmod(caretClock_ + std::max(0.0, realSeconds), kCaretPeriod);
}

void ConsoleOverlay::Draw(engine::Canvas& canvas) {
  if (shown_ <= 0) return;
  const glm::vec2 screen = canvas.size();
  const float scale = engine::CanvasScale(screen);
  const engine::TextStyle style{.size = std::max(13.0f, 22 * scale),
                                .colour = kText,
                                .align = engine::TextAlign::Left,
                                .face = engine::TextFace::Mono,
                                .shadow = false,
                                .wrap = false};
  const float height = screen.y * kScreenShare;
  // y grows upwards. On a 1080 pixel high screen the panel is 540 high: at shown_ 0.5 its bottom
  // is at 810 and its upper half lies above the screen.
  const float bottom = screen.y - height * shown_;
  const engine::ScreenBox panel{{0, bottom}, {screen.x, bottom + height}};
  canvas.Fill(panel, kBacking);
  canvas.Fill({{0, bottom - std::max(2.0f, 3 * scale)}, {screen.x, bottom}}, kRim);

  const float pad = std::max(6.0f, 14 * scale);
  const float rowHeight = std::max(canvas.MeasureText("Ag", style).y, style.size) * 1.1f;
  const engine::ScreenBox inputRow{{pad, bottom + pad}, {screen.x - pad, bottom + pad + rowHeight}};
  DrawInput(canvas, inputRow, style);
  DrawHistory(canvas, {{pad, inputRow.max.y + pad / 2}, {screen.x - pad, panel.max.y - pad / 2}}, style, rowHeight);
}

void ConsoleOverlay::DrawInput(engine::Canvas& canvas, const engine::ScreenBox& row, const engine::TextStyle& style) {
  canvas.Fill({row.min - glm::vec2(4, 2), row.max + glm::vec2(4, 2)}, kInputRow);
  const std::string shown = std::string(kPrompt) + input_;
  canvas.Text(row, shown, style);
  // The caret shows in the first half of each period, so resetting the clock while typing makes it
  // visible at once.
  if (!open_ || caretClock_ >= kCaretPeriod / 2) return;
  const float x = row.min.x + canvas.MeasureText(shown, style).x + 1;
  const float half = row.size().y * 0.4f;
  canvas.Fill({{x, row.centre().y - half}, {x + std::max(2.0f, style.size / 10), row.centre().y + half}}, kEcho);
}

void ConsoleOverlay::DrawHistory(engine::Canvas& canvas, const engine::ScreenBox& area, const engine::TextStyle& style,
                                 float rowHeight) {
  pageRows_ = std::max(1, static_cast<int>(area.size().y / rowHeight));
  // The face is monospaced, so the width of one glyph gives the number of columns.
  const float glyph = std::max(1.0f, canvas.MeasureText("M", style).x);
  const auto columns = static_cast<std::size_t>(std::max(1.0f, area.size().x / glyph));
  engine::TextStyle rowStyle = style;
  float y = area.min.y;
  // Starts at the newest row not scrolled past and climbs until a whole row no longer fits. With
  // no rows the index starts below zero and nothing is drawn.
  for (int index = static_cast<int>(lines_.size()) - 1 - scroll_; index >= 0 && y + rowHeight <= area.max.y; --index) {
    const std::string_view line = lines_[static_cast<std::size_t>(index)];
    rowStyle.colour = ColourOf(line);
    canvas.Text({{area.min.x, y}, {area.max.x, y + rowHeight}}, line.substr(0, CutAt(line, columns)), rowStyle);
    y += rowHeight;
  }
}

}  // namespace murk
