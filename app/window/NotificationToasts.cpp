#include "app/window/NotificationToasts.h"

#include <algorithm>
#include <cmath>

#include "content/visuals/HudPictures.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiColours.h"

namespace murk {
namespace {

// Reference pixels (1920 x 1080), scaled with the screen.
constexpr glm::vec2 kToastSize{640, 120};
constexpr float kMargin = 28;
constexpr float kGap = 14;
constexpr float kPadding = 18;
constexpr float kIconSide = 76;
constexpr float kTextSize = 26;
constexpr float kSmallestText = 17;
constexpr float kPlacesPerSecond = 6;  // how fast rows close up
constexpr float kSettle = 20;          // how far a toast drops into its place; less than the margin

using namespace engine::ui_colours;
constexpr glm::vec4 kBacking = WithAlpha(kControlFill, 0.9f);
constexpr glm::vec4 kFailureAccent = kAlarm;
constexpr glm::vec4 kNoticeAccent = WithAlpha(kControlRim, 1);
constexpr glm::vec4 kText = kPale;
constexpr glm::vec4 kAmber{0.95f, 0.66f, 0.12f, 1};
constexpr glm::vec4 kInk{0.04f, 0.03f, 0.03f, 1};

glm::vec4 Faded(glm::vec4 colour, float alpha) { return {glm::vec3(colour), colour.a * alpha}; }

// 0 gone to 1 in place: in over the first slide, out over the last.
float Slide(double age) {
  const double in = age / NotificationToasts::kSlideSeconds;
  const double out = (NotificationToasts::kShownSeconds - age) / NotificationToasts::kSlideSeconds;
  const float t = static_cast<float>(std::clamp(std::min(in, out), 0.0, 1.0));
  return t * t * (3 - 2 * t);
}

// The largest text size, down to `smallest`, at which `text` wraps into the box's rows.
float FittingSize(engine::Canvas& canvas, const std::string& text, engine::TextStyle style, glm::vec2 box, float smallest) {
  constexpr float kRowHeight = 1.2f;  // of the text size
  constexpr float kRowFill = 0.9f;    // wrapping breaks at words: rows are never quite full
  while (style.size > smallest) {
    const float rows = std::floor(box.y / (style.size * kRowHeight));
    if (canvas.MeasureText(text, style).x <= rows * box.x * kRowFill) break;
    style.size = std::max(smallest, style.size * 0.9f);
  }
  return style.size;
}

}  // namespace

void NotificationToasts::Update(double realSeconds) {
  const double seconds = std::max(0.0, realSeconds);
  for (Toast& toast : shown_) toast.age += seconds;
  std::erase_if(shown_, [](const Toast& toast) { return toast.age >= kShownSeconds; });
  std::deque<Notification>& waiting = source_.pending();
  while (shown_.size() < kAtOnce && !waiting.empty()) {
    // A newcomer starts in its own row, under the ones still there.
    const float below = shown_.empty() ? 0 : std::max(shown_.back().place + 1, static_cast<float>(shown_.size()));
    shown_.push_back({std::move(waiting.front()), 0, below});
    waiting.pop_front();
  }
  for (std::size_t row = 0; row < shown_.size(); ++row) {
    Toast& toast = shown_[row];
    toast.place = std::max(static_cast<float>(row), toast.place - static_cast<float>(seconds) * kPlacesPerSecond);
  }
}

void NotificationToasts::Draw(engine::Canvas& canvas) {
  const glm::vec2 screen = canvas.size();
  const float scale = engine::CanvasScale(screen);
  // A screen held upright is narrower than a toast: it takes the width between the margins.
  const glm::vec2 size(std::min(kToastSize.x * scale, screen.x - 2 * kMargin * scale), kToastSize.y * scale);
  for (const Toast& toast : shown_) {
    const float slide = Slide(toast.age);
    if (slide <= 0) continue;
    // Never past the screen's edge, where its words would be cut: it drops into its place as it
    // fades in and rises a little as it fades out.
    const float right = screen.x - kMargin * scale;
    const float top = screen.y - kMargin * scale - toast.place * (size.y + kGap * scale) + (1 - slide) * kSettle * scale;
    DrawToast(canvas, toast, {{right - size.x, top - size.y}, {right, top}}, scale);
  }
}

void NotificationToasts::DrawToast(engine::Canvas& canvas, const Toast& toast, const engine::ScreenBox& box,
                                   float scale) {
  const float alpha = Slide(toast.age);
  const std::string& icon = toast.notification.icon;
  canvas.Fill(box, Faded(kBacking, alpha));
  canvas.Fill({box.min, {box.min.x + 6 * scale, box.max.y}}, Faded(icon.empty() ? kNoticeAccent : kFailureAccent, alpha));
  float textLeft = box.min.x + (6 + kPadding) * scale;
  if (!icon.empty()) {
    const glm::vec2 corner(textLeft, box.centre().y - kIconSide * scale / 2);
    DrawIcon(canvas, icon, {corner, corner + kIconSide * scale}, alpha);
    textLeft += (kIconSide + kPadding) * scale;
  }
  const engine::ScreenBox textBox{{textLeft, box.min.y + kPadding * scale / 2},
                                  {box.max.x - kPadding * scale, box.max.y - kPadding * scale / 2}};
  engine::TextStyle style{.size = kTextSize * scale, .colour = Faded(kText, alpha), .align = engine::TextAlign::Left};
  style.size = FittingSize(canvas, toast.notification.text, style, textBox.size(), kSmallestText * scale);
  canvas.Text(textBox, toast.notification.text, style);
}

void NotificationToasts::DrawIcon(engine::Canvas& canvas, const std::string& icon, const engine::ScreenBox& box,
                                  float alpha) {
  if (HasPicture(icon)) {
    canvas.DrawPicture(box, {icon}, glm::vec4(1, 1, 1, alpha));
    return;
  }
  // A picture the game does not have: still say "something went wrong" at a glance.
  const float radius = box.size().x / 2;
  canvas.Disc(box.centre(), radius, Faded(kAmber, alpha));
  canvas.Disc(box.centre(), radius, Faded(kInk, alpha), radius * 0.12f);
  canvas.Text(box, "!", {.size = radius * 1.3f, .colour = Faded(kInk, alpha), .face = engine::TextFace::Bold, .shadow = false});
}

bool NotificationToasts::HasPicture(const std::string& icon) {
  auto found = pictures_.find(icon);
  if (found == pictures_.end()) found = pictures_.emplace(icon, HudPicture(icon).has_value()).first;
  return found->second;
}

}  // namespace murk
