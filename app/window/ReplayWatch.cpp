/*
 * Plays a recorded run in step with the window's time and lays a timeline over it. Advance turns
 * elapsed seconds into replay seconds owed and steps the run by the whole frames that fit, while
 * SeekTo steps hidden frames up to a point; both step through StepShown and settle `owed_`, the
 * balance carried from one window frame to the next. Handle turns keys and the pointer into speed,
 * pause and seeks. A timedemo leaves the balance alone: it steps one frame a call and times the
 * gaps for TimedemoFigures.
 */
#include "app/window/ReplayWatch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/Game.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiColours.h"
#include "engine/window/WindowEvent.h"

namespace murk {
namespace {

// Both limits are powers of two, so doubling or halving from 1 lands on them exactly: 2, 4, 8 or
// 0.5, 0.25.
constexpr double kSlowest = 0.25;
constexpr double kFastest = 8;
// The timeline: a bar along the bottom of the window, this far in from its sides and up from its foot.
constexpr float kSideMargin = 0.05f;
constexpr float kFoot = 28;
constexpr float kBarHeight = 14;
// A window frame plays at most this many replay frames, so a long stall does not hold the window.
constexpr int kMostFramesAFrame = 64;

engine::ScreenBox Bar(glm::vec2 drawable) {
  return {{drawable.x * kSideMargin, kFoot}, {drawable.x * (1 - kSideMargin), kFoot + kBarHeight}};
}

// Where the pointer is along the bar, 0 to 1; a band above and below it counts too, for a finger.
std::optional<double> AlongBar(glm::vec2 at, glm::vec2 drawable) {
  // The bar's y runs from 28 to 42, so 14 to 56 counts as on it; sideways there is no slack. On a
  // drawable 1000 wide the bar spans 50 to 950, and x 275 gives 0.25.
  const engine::ScreenBox bar = Bar(drawable);
  if (at.y < bar.min.y - kBarHeight || at.y > bar.max.y + kBarHeight) return std::nullopt;
  if (at.x < bar.min.x || at.x > bar.max.x) return std::nullopt;
  return (at.x - bar.min.x) / bar.size().x;
}

std::string Clock(double seconds) {
  const int whole = static_cast<int>(seconds);
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
  return text;
}

std::string Speed(double speed) {
  char text[16];
  std::snprintf(text, sizeof text, speed < 1 ? "%.2gx" : "%.0fx", speed);
  return text;
}

// Nearest rank: the smallest value with at least `share` of all values at or below it. Of 5
// values, share 0.5 gives ceil(2.5) - 1 = index 2, the middle one. The vector is taken by copy
// because nth_element reorders it.
double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  const auto at = static_cast<std::size_t>(std::min<double>(values.size() - 1, std::ceil(share * values.size()) - 1));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
  return values[at];
}

}  // namespace

ReplayWatch::ReplayWatch(Game& game, Replay replay, bool timedemo)
    : game_(game), run_(game, std::move(replay)), timedemo_(timedemo), lastFrame_(std::chrono::steady_clock::now()) {}

// Showing is switched back on after each step, so a hidden step never leaves the game hidden for
// what follows.
void ReplayWatch::StepShown(bool shown) {
  game_.SetShowingFrames(shown);
  run_.Step();
  game_.SetShowingFrames(true);
}

bool ReplayWatch::Advance(double seconds) {
  if (timedemo_) {
    const auto now = std::chrono::steady_clock::now();
    // A frame time is the gap between two calls, so the first call has none to record and only
    // sets the mark.
    if (run_.frame() > 0) frameSeconds_.push_back(std::chrono::duration<double>(now - lastFrame_).count());
    lastFrame_ = now;
    StepShown(true);
    return !run_.finished();
  }
  if (paused_ || run_.finished()) return true;
  owed_ += seconds * speed_;
  const auto& frames = run_.replay().frames;
  int due = 0;
  double dueSeconds = 0;
  // Counts the whole frames that the balance covers. At speed 2 a window frame of 0.016 s owes
  // 0.032 s, which is two replay frames of 0.016 s: the first is stepped hidden, the second shown.
  for (std::size_t at = run_.frame(); at < frames.size() && due < kMostFramesAFrame; ++at, ++due) {
    if (dueSeconds + frames[at].seconds > owed_) break;
    dueSeconds += frames[at].seconds;
  }
  // The part of a frame left over is carried on, so the speed stays true over time. At the limit
  // of 64 the balance is dropped instead, or a long stall would be chased over many window frames.
  owed_ = due == kMostFramesAFrame ? 0 : owed_ - dueSeconds;
  for (int i = 0; i < due; ++i) StepShown(i + 1 == due);
  return true;
}

void ReplayWatch::SetSpeed(double speed) { speed_ = std::clamp(speed, kSlowest, kFastest); }

void ReplayWatch::SeekTo(double fraction) {
  const double target = std::clamp(fraction, 0.0, 1.0) * run_.totalSeconds();
  // The run only steps forwards, so an earlier target starts it again, while a later one plays on
  // from where it stands: from 30 s, a seek to 40 s steps 10 s and a seek to 20 s steps 20 s from
  // the start.
  if (target < run_.playedSeconds()) run_.Restart();
  while (!run_.finished() && run_.playedSeconds() + run_.replay().frames[run_.frame()].seconds <= target)
    StepShown(false);
  // An old balance would carry the run past the target on the next Advance.
  owed_ = 0;
}

bool ReplayWatch::Handle(const engine::WindowEvent& event, glm::vec2 drawable) {
  using Type = engine::WindowEvent::Type;
  using engine::WindowKey;
  if (event.type == Type::KeyDown && event.key == WindowKey::Escape) {
    game_.app().Quit();
    return true;
  }
  if (event.type == Type::KeyDown && (event.key == WindowKey::Up || event.key == WindowKey::Down)) {
    SetSpeed(event.key == WindowKey::Up ? speed_ * 2 : speed_ / 2);
    return true;
  }
  if (event.type == Type::Text && (event.text == "+" || event.text == "-")) {
    SetSpeed(event.text == "+" ? speed_ * 2 : speed_ / 2);
    return true;
  }
  if (event.type == Type::Text && event.text == " ") {
    paused_ = !paused_;
    return true;
  }
  // The pointer works the timeline only: the run's own controls were worked as it was played.
  const bool pointer = event.type == Type::PointerDown || event.type == Type::PointerMove || event.type == Type::PointerUp;
  if (event.type == Type::PointerUp) dragging_ = false;
  if (event.type == Type::PointerDown || (event.type == Type::PointerMove && dragging_)) {
    const std::optional<double> along = AlongBar(event.position, drawable);
    if (along || dragging_) {
      // A press on the bar starts the drag; moves then seek until the release above ends it. Moves
      // without such a press seek nothing.
      dragging_ = true;
      SeekTo(along.value_or(event.position.x < Bar(drawable).centre().x ? 0 : 1));
    }
  }
  return pointer;
}

void ReplayWatch::Draw(engine::Canvas& canvas, glm::vec2 drawable) const {
  const engine::ScreenBox bar = Bar(drawable);
  // Keeps the division below defined for a replay whose frames add up to no time.
  const double total = std::max(run_.totalSeconds(), 1e-9);
  const float played = static_cast<float>(run_.playedSeconds() / total);
  canvas.Fill({bar.min - glm::vec2(4), bar.max + glm::vec2(4, 26)}, engine::ui_colours::kControlFill);
  canvas.Fill(bar, engine::ui_colours::kTrack);
  canvas.Fill({bar.min, {bar.min.x + bar.size().x * played, bar.max.y}}, engine::ui_colours::kControlPressed);
  canvas.Disc({bar.min.x + bar.size().x * played, bar.centre().y}, kBarHeight * 0.8f, engine::ui_colours::kPale);
  engine::TextStyle style{.size = 18, .colour = engine::ui_colours::kPale, .align = engine::TextAlign::Left, .wrap = false};
  const std::string state = paused_ ? "paused" : run_.finished() ? "ended" : Speed(speed_);
  canvas.Text({{bar.min.x, bar.max.y + 2}, {bar.max.x, bar.max.y + 24}},
              "Replay  " + Clock(run_.playedSeconds()) + " / " + Clock(run_.totalSeconds()) + "   " + state, style);
  style.align = engine::TextAlign::Right;
  canvas.Text({{bar.min.x, bar.max.y + 2}, {bar.max.x, bar.max.y + 24}},
              "Space pause   Up/Down speed   click the bar to jump   Esc leave", style);
}

std::string ReplayWatch::TimedemoFigures() const {
  double sum = 0;
  for (double seconds : frameSeconds_) sum += seconds;
  char line[256];
  std::snprintf(line, sizeof line,
                "timedemo: %zu frames, %.3f s, %.1f fps, frame time median %.2f ms, 99th percentile %.2f ms",
                frameSeconds_.size(), sum, sum > 0 ? static_cast<double>(frameSeconds_.size()) / sum : 0.0,
                Percentile(frameSeconds_, 0.5) * 1000, Percentile(frameSeconds_, 0.99) * 1000);
  return line;
}

}  // namespace murk
