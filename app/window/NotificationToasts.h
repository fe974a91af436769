#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <string>

#include "engine/ui/Layout.h"
#include "platform/Notifications.h"

namespace engine {
class Canvas;
}

namespace murk {

// The game's notifications as toasts in the top right corner, in the order they were queued: each
// fades in, stays a few seconds and fades out, always whole on the screen; a few at a time, the newest lowest, the rest wait
// their turn in the notifications' queue. A toast's icon is the HUD picture of that name; a name no
// picture has gets a drawn warning mark, and a notice without icon shows its text alone.
class NotificationToasts {
 public:
  static constexpr double kShownSeconds = 4.5;  // from sliding in to gone
  static constexpr double kSlideSeconds = 0.35;
  static constexpr std::size_t kAtOnce = 3;

  struct Toast {
    Notification notification;
    double age = 0;   // seconds on screen
    float place = 0;  // its row, easing up as the ones above leave
  };

  explicit NotificationToasts(Notifications& source) : source_(source) {}

  // Ages the toasts by real time, drops the finished ones and takes waiting ones into free rows.
  void Update(double realSeconds);
  void Draw(engine::Canvas& canvas);
  // On screen now, oldest first.
  const std::deque<Toast>& shown() const { return shown_; }

 private:
  void DrawToast(engine::Canvas& canvas, const Toast& toast, const engine::ScreenBox& box, float scale);
  void DrawIcon(engine::Canvas& canvas, const std::string& icon, const engine::ScreenBox& box, float alpha);
  bool HasPicture(const std::string& icon);

  Notifications& source_;
  std::deque<Toast> shown_;
  std::map<std::string, bool, std::less<>> pictures_;  // icon names looked up so far
};

}  // namespace murk
