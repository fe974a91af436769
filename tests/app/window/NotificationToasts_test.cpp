/*
 * Checks on-screen notices from queue to disappearance, using a canvas that records draw calls
 * instead of painting them. Notices are pushed into a queue, `Update` moves them into the shown
 * list and ages them, and `Draw` turns that list into calls whose boxes, colours and text sizes
 * are compared. Time passes only through `Update`, so the tests place a toast at an exact age and
 * can draw it repeatedly, at several screen sizes, without changing it. Heights grow upward: a box
 * near the canvas's full height is at the top.
 */
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/window/NotificationToasts.h"
#include "support/RecordingCanvas.h"

namespace {

using murk::NotificationToasts;
using murk::testing::RecordingCanvas;
using ::testing::ElementsAre;
using Kind = RecordingCanvas::Kind;

class NotificationToastsTest : public ::testing::Test {
 protected:
  std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    for (const auto& toast : toasts.shown()) texts.push_back(toast.notification.text);
    return texts;
  }
  // Each call draws on a new canvas, so the recorded calls belong to one drawing alone.
  RecordingCanvas Drawn(glm::vec2 size = {1920, 1080}) {
    RecordingCanvas canvas(size);
    toasts.Draw(canvas);
    return canvas;
  }

  murk::Notifications notifications;
  // Built from the queue above and drains it in `Update`, so the queue must be declared first.
  NotificationToasts toasts{notifications};
};

TEST_F(NotificationToastsTest, ShownInTheOrderQueuedAFewAtATimeEachForItsTime) {
  for (const char* text : {"A", "B", "C", "D", "E"}) notifications.Push({text, ""});
  toasts.Update(0.016);
  EXPECT_THAT(Shown(), ElementsAre("A", "B", "C"));
  EXPECT_EQ(notifications.pending().size(), 2u) << "the rest wait in the queue";

  // Together with the first 0.016 s this still falls short of the full time, so the first three
  // stay; the 0.2 s step further down carries them past it and frees all three places at once.
  toasts.Update(NotificationToasts::kShownSeconds - 0.1);
  EXPECT_THAT(Shown(), ElementsAre("A", "B", "C"));
  notifications.Push({"F", ""});
  toasts.Update(0.2);
  EXPECT_THAT(Shown(), ElementsAre("D", "E", "F")) << "the three that were up leave together";
  toasts.Update(NotificationToasts::kShownSeconds);
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(Drawn().calls.empty());
}

// A toast comes and goes within the screen, its words whole: it fades in as it settles into the
// corner and fades out where it stands, never pushed past the screen's edge.
TEST_F(NotificationToastsTest, ToastsComeAndGoInTheCornerWithinTheScreen) {
  notifications.Push({"Score Add 1.", ""});
  // A step of zero takes the notice in without ageing it, so the ages that follow are exact sums
  // of the later steps.
  toasts.Update(0);
  EXPECT_TRUE(Drawn().calls.empty()) << "not yet in";
  // Advances time and returns the first call drawn, taken as the toast's backing. An empty drawing
  // fails the check but yields a blank call, since `front()` on an empty vector is undefined.
  const auto backing = [&](double advance) {
    toasts.Update(advance);
    const RecordingCanvas canvas = Drawn();
    EXPECT_FALSE(canvas.calls.empty());
    return canvas.calls.empty() ? RecordingCanvas::Call{} : canvas.calls.front();
  };
  const RecordingCanvas::Call entering = backing(NotificationToasts::kSlideSeconds / 2);
  const RecordingCanvas::Call settled = backing(NotificationToasts::kSlideSeconds);
  EXPECT_LT(entering.colour.a, settled.colour.a) << "fading in";
  EXPECT_NEAR(settled.box.max.x, 1920 - 28, 0.5);
  EXPECT_NEAR(settled.box.max.y, 1080 - 28, 0.5);
  // The steps so far add up to one and a half slides, so this one lands half a slide before the
  // toast's end, in the middle of its fade.
  const RecordingCanvas::Call leaving = backing(NotificationToasts::kShownSeconds - 2 * NotificationToasts::kSlideSeconds);
  EXPECT_LT(leaving.colour.a, settled.colour.a) << "fading out";
  EXPECT_EQ(leaving.box.max.x, settled.box.max.x) << "where it stands";

  // The first toast has half a slide left here, so the loop also covers its last moments and the
  // long notice moving into the place it leaves.
  notifications.Push({"A longer notice that fills its toast from one side to the other", "warning"});
  toasts.Update(0);
  for (double age = 0; age < NotificationToasts::kShownSeconds; age += 0.02) {
    for (const auto& call : Drawn().calls) {
      EXPECT_LE(call.box.max.x, 1920) << "at " << age << " s";
      EXPECT_LE(call.box.max.y, 1080) << "at " << age << " s";
    }
    toasts.Update(0.02);
  }
}

TEST_F(NotificationToastsTest, IconsArePicturesByNameOrADrawnMarkAndRowsCloseUp) {
  notifications.Push({"You have unlocked a trophy!", ""});
  toasts.Update(0);
  toasts.Update(1);
  notifications.Push({"Something went wrong", "warning"});
  notifications.Push({"Odd icon", "no_such_picture"});
  toasts.Update(0);
  // The trophy notice is now 2 s old and the other two 1 s, which is what makes the first leave
  // alone later on.
  toasts.Update(1);
  const RecordingCanvas canvas = Drawn();
  const auto count = [&](Kind kind) {
    return std::count_if(canvas.calls.begin(), canvas.calls.end(), [&](const auto& call) { return call.kind == kind; });
  };
  ASSERT_EQ(count(Kind::Picture), 1);
  // The count asserted above guarantees that a picture is found, so the iterator can be
  // dereferenced.
  const auto picture = std::find_if(canvas.calls.begin(), canvas.calls.end(), [](const auto& c) { return c.kind == Kind::Picture; });
  EXPECT_EQ(picture->text, "warning");
  EXPECT_EQ(count(Kind::Disc), 2) << "the mark for a picture that does not exist";
  ASSERT_NE(canvas.FindText("!"), nullptr);

  const auto* first = canvas.FindText("You have unlocked a trophy!");
  const auto* second = canvas.FindText("Something went wrong");
  ASSERT_TRUE(first && second);
  EXPECT_LT(first->box.min.x, second->box.min.x) << "a notice without icon gives its text the room";
  EXPECT_GT(first->box.min.y, second->box.max.y) << "newer toasts sit lower";
  const float secondTop = second->box.max.y;

  // The first goes; the others close up smoothly, not at a jump.
  toasts.Update(NotificationToasts::kShownSeconds - 2.01);
  // The first toast stood 0.01 s before its end, so this short step takes it 0.04 s past. The
  // other two are still 0.96 s from theirs, and the drawing catches them partway up.
  toasts.Update(0.05);
  ASSERT_THAT(Shown(), ElementsAre("Something went wrong", "Odd icon"));
  const RecordingCanvas closing = Drawn();
  const auto* risen = closing.FindText("Something went wrong");
  // A missing text gives 0, which fails the comparison below instead of dereferencing null.
  const float rising = risen ? risen->box.max.y : 0;
  EXPECT_GT(rising, secondTop);
  toasts.Update(0.3);
  const RecordingCanvas later = Drawn();
  ASSERT_NE(later.FindText("Something went wrong"), nullptr);
  EXPECT_GT(later.FindText("Something went wrong")->box.max.y, rising);
}

TEST_F(NotificationToastsTest, ToastsFitOnScreensFromSquareishToUltraWide) {
  const std::string shortNotice = "Success!";
  // An unbroken run of 150 letters offers no space to wrap at, so it puts the text sizing under
  // strain.
  const std::string longNotice(150, 'w');
  notifications.Push({shortNotice, "warning"});
  notifications.Push({longNotice, "warning"});
  toasts.Update(0);
  toasts.Update(1);
  const RecordingCanvas reference = Drawn();
  ASSERT_TRUE(reference.FindText(shortNotice) && reference.FindText(longNotice));
  EXPECT_EQ(reference.FindText(shortNotice)->textSize, 26);
  EXPECT_LT(reference.FindText(longNotice)->textSize, 26) << "a notice too long for its toast is set smaller";
  EXPECT_GE(reference.FindText(longNotice)->textSize, 17);
  // The same two toasts are drawn at each size with no time passing, so only the layout can
  // differ. At 640x480 the boxes must stay at x 320 or more and y 288 or more.
  for (const glm::vec2 size : {glm::vec2(1024, 768), glm::vec2(1280, 720), glm::vec2(2560, 1080), glm::vec2(640, 480)}) {
    const RecordingCanvas canvas = Drawn(size);
    ASSERT_FALSE(canvas.calls.empty());
    for (const auto& call : canvas.calls) {
      EXPECT_GE(call.box.min.x, size.x / 2) << size.x << "x" << size.y << " keeps to the right half";
      EXPECT_LE(call.box.max.x, size.x);
      EXPECT_LE(call.box.max.y, size.y);
      EXPECT_GE(call.box.min.y, size.y * 0.6f) << "two toasts keep to the top corner";
    }
  }
  // Held upright the screen is too narrow for the right-half rule, so the toasts may use its whole
  // width but must stay above y 1899, three quarters of 2532.
  const glm::vec2 upright(1170, 2532);
  for (const auto& call : Drawn(upright).calls) {
    EXPECT_GE(call.box.min.x, 0) << "a phone held upright";
    EXPECT_LE(call.box.max.x, upright.x);
    EXPECT_GE(call.box.min.y, upright.y * 0.75f) << "in the top quarter";
  }
}

}  // namespace
