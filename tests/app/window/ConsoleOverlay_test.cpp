/*
 * Drives the console overlay with made-up window events and checks its input line, its history,
 * its printed lines and what it draws. The fixture joins a Console, whose sink collects lines in
 * headless, to a ConsoleOverlay that watches the same console, so a test can compare what each of
 * them received. Events go in through HandleEvent, whose answer tells whether the overlay took the
 * event or left it to the game. Time passes only through Update, which moves the slide and the
 * caret's blink, and Draw is observed through a RecordingCanvas.
 */
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/window/ConsoleOverlay.h"
#include "engine/window/WindowEvent.h"
#include "support/RecordingCanvas.h"

namespace {

using engine::WindowEvent;
using engine::WindowKey;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Type = WindowEvent::Type;

WindowEvent Key(WindowKey key) { return {.type = Type::KeyDown, .key = key}; }
WindowEvent Typed(std::string text) { return {.type = Type::Text, .text = std::move(text)}; }

class ConsoleOverlayTest : public ::testing::Test {
 protected:
  // Both names begin with e, which the completion test relies on: "ech" fits one command, "e" fits
  // two.
  ConsoleOverlayTest() {
    console.Add({"echo", "echo TEXT", "prints its text", [this](const engine::CommandArgs& args) { console.Print(args.rest()); }});
    console.Add({"exit", "exit", "", [](const engine::CommandArgs&) {}});
  }
  // Sends what a keyboard sends for the opening key, the key press and then its character, and
  // lets enough time pass for the panel to slide fully down.
  void Open() {
    overlay.HandleEvent(Key(WindowKey::Backquote));
    overlay.HandleEvent(Typed("`"));
    overlay.Update(1);
  }
  void Enter(const std::string& line) {
    overlay.HandleEvent(Typed(line));
    overlay.HandleEvent(Key(WindowKey::Return));
  }

  // The order matters: the console's sink writes to headless and the overlay holds on to the
  // console, so members are built in this order and destroyed in reverse, the overlay first.
  std::vector<std::string> headless;
  murk::Console console{[this](std::string_view line) { headless.emplace_back(line); }};
  murk::ConsoleOverlay overlay{console};
};

TEST_F(ConsoleOverlayTest, BackquoteOpensAndClosesAndOnlyAnOpenOverlayTakesInput) {
  EXPECT_FALSE(overlay.HandleEvent(Key(WindowKey::Up)));
  EXPECT_FALSE(overlay.HandleEvent(Typed("w")));
  EXPECT_FALSE(overlay.HandleEvent({.type = Type::PointerMove}));

  EXPECT_TRUE(overlay.HandleEvent(Key(WindowKey::Backquote)));
  EXPECT_TRUE(overlay.open());
  EXPECT_TRUE(overlay.HandleEvent(Typed("`")));  // the opening key's own character
  EXPECT_EQ(overlay.input(), "");
  for (const WindowEvent& event : {Key(WindowKey::Up), Key(WindowKey::Other), Typed("w"), WindowEvent{.type = Type::PointerMove},
                                   WindowEvent{.type = Type::PointerDown}, WindowEvent{.type = Type::Wheel, .wheel = 1}})
    EXPECT_TRUE(overlay.HandleEvent(event)) << static_cast<int>(event.type);
  // Of all those events only the typed character reached the input line.
  EXPECT_EQ(overlay.input(), "w");
  // The window's own keys and events still reach the window.
  for (const WindowEvent& event : {Key(WindowKey::F11), WindowEvent{.type = Type::KeyDown, .key = WindowKey::Return, .alt = true},
                                   WindowEvent{.type = Type::Resized}, WindowEvent{.type = Type::Quit}})
    EXPECT_FALSE(overlay.HandleEvent(event)) << static_cast<int>(event.type);

  EXPECT_TRUE(overlay.HandleEvent({.type = Type::KeyDown, .key = WindowKey::Backquote, .repeat = true}));
  EXPECT_TRUE(overlay.open()) << "a held key does not flap it";
  EXPECT_TRUE(overlay.HandleEvent(Key(WindowKey::Backquote)));
  EXPECT_FALSE(overlay.open());
  EXPECT_TRUE(overlay.HandleEvent(Typed("`"))) << "the closing key's character is not the game's either";
  // Closed again, the overlay leaves Return to the game.
  EXPECT_FALSE(overlay.HandleEvent(Key(WindowKey::Return)));

  Open();
  EXPECT_TRUE(overlay.HandleEvent(Key(WindowKey::Escape)));
  EXPECT_FALSE(overlay.open());
}

TEST_F(ConsoleOverlayTest, EnterRunsTheLineThroughTheConsoleAndShowsWhatItPrinted) {
  Open();
  Enter("echo  hello there");
  Enter("nonsense");
  console.Print("log: printed from elsewhere");
  // The sink gets three lines while the overlay shows five: the echoed "> " lines belong to the
  // overlay alone.
  ASSERT_EQ(headless.size(), 3u);
  EXPECT_EQ(headless[0], "hello there");
  EXPECT_THAT(headless[1], HasSubstr("error: unknown command"));
  EXPECT_THAT(overlay.lines(), ElementsAre("> echo  hello there", "hello there", "> nonsense", headless[1],
                                           "log: printed from elsewhere"));
  EXPECT_EQ(overlay.input(), "");
  EXPECT_TRUE(console.failed());
}

// The history holds "echo one" and "echo two". Up stops at the oldest entry, and Down past the
// newest brings back the unfinished "ec", where it stops too.
TEST_F(ConsoleOverlayTest, UpAndDownWalkTheHistoryAndComeBackToTheDraft) {
  Open();
  Enter("echo one");
  Enter("echo two");
  Enter("echo two");
  overlay.HandleEvent(Typed("ec"));
  const auto step = [&](WindowKey key) {
    overlay.HandleEvent(Key(key));
    return overlay.input();
  };
  EXPECT_EQ(step(WindowKey::Up), "echo two");
  EXPECT_EQ(step(WindowKey::Up), "echo one") << "a repeated line is kept once";
  EXPECT_EQ(step(WindowKey::Up), "echo one");
  EXPECT_EQ(step(WindowKey::Down), "echo two");
  EXPECT_EQ(step(WindowKey::Down), "ec");
  EXPECT_EQ(step(WindowKey::Down), "ec");
}

TEST_F(ConsoleOverlayTest, TypingEditsAndCompletesCommandNames) {
  Open();
  // The last character is two bytes in UTF-8, so removing a single byte would leave broken text
  // behind.
  overlay.HandleEvent(Typed("ech\xC3\xA9"));
  overlay.HandleEvent(Key(WindowKey::Backspace));
  EXPECT_EQ(overlay.input(), "ech") << "a whole character goes, not a byte of it";
  overlay.HandleEvent(Key(WindowKey::Tab));
  // A single match is completed with a space after it, ready for the arguments.
  EXPECT_EQ(overlay.input(), "echo ");
  overlay.HandleEvent(Key(WindowKey::Return));
  overlay.HandleEvent(Typed("e"));
  overlay.HandleEvent(Key(WindowKey::Tab));
  EXPECT_EQ(overlay.lines().back(), "echo  exit  ") << "several matches are listed";
}

TEST_F(ConsoleOverlayTest, DrawsNewestLinesAboveTheInputAndScrollsBack) {
  murk::testing::RecordingCanvas closed;
  overlay.Draw(closed);
  EXPECT_TRUE(closed.calls.empty());

  Open();
  for (int i = 0; i < 100; ++i) console.Print("line " + std::to_string(i));
  overlay.HandleEvent(Typed("ec"));
  murk::testing::RecordingCanvas canvas;
  overlay.Draw(canvas);
  const auto* input = canvas.FindText("> ec");
  const auto* newest = canvas.FindText("line 99");
  const auto* older = canvas.FindText("line 98");
  ASSERT_TRUE(input && newest && older);
  // On this canvas y grows upwards, so a line higher on the screen has the larger y. The 1 allows
  // neighbouring boxes to overlap slightly.
  EXPECT_LT(input->box.max.y, newest->box.min.y + 1);
  EXPECT_LT(newest->box.max.y, older->box.min.y + 1);
  EXPECT_EQ(canvas.FindText("line 0"), nullptr) << "only a page of lines fits";
  for (const auto& call : canvas.calls) EXPECT_GE(call.box.min.y, 540 - 4) << "the panel keeps to the top half";

  overlay.HandleEvent(Key(WindowKey::PageUp));
  murk::testing::RecordingCanvas back;
  overlay.Draw(back);
  EXPECT_EQ(back.FindText("line 99"), nullptr);
  EXPECT_NE(back.FindText("line 80"), nullptr);
  // A line arrives while the view is scrolled back; the offset from the newest line has to grow
  // with it, or the page would shift by one.
  console.Print("line 100");
  murk::testing::RecordingCanvas stays;
  overlay.Draw(stays);
  EXPECT_EQ(back.texts(), stays.texts()) << "new output does not move a page read back";
}

TEST_F(ConsoleOverlayTest, TheCaretBlinksAndTheClosedPanelSlidesAway) {
  Open();
  const auto fills = [&] {
    murk::testing::RecordingCanvas canvas;
    overlay.Draw(canvas);
    return std::count_if(canvas.calls.begin(), canvas.calls.end(),
                         [](const auto& call) { return call.kind == murk::testing::RecordingCanvas::Kind::Fill; });
  };
  const auto withCaret = fills();
  // The caret is one fill of its own. It is hidden 0.6 s later, and after another 0.5 s it is
  // back.
  overlay.Update(0.6);
  EXPECT_EQ(fills(), withCaret - 1);
  overlay.Update(0.5);
  EXPECT_EQ(fills(), withCaret);

  overlay.HandleEvent(Key(WindowKey::Escape));
  // Closing takes effect for input at once but the panel needs time to leave: after 0.05 s it is
  // still drawn, a second later nothing is.
  overlay.Update(0.05);
  EXPECT_GT(fills(), 0) << "still sliding up";
  overlay.Update(1);
  EXPECT_EQ(fills(), 0);
}

TEST(ConsoleOverlayLifetime, AnOverlayGoneStopsWatchingTheConsole) {
  std::vector<std::string> headless;
  murk::Console console([&](std::string_view line) { headless.emplace_back(line); });
  { murk::ConsoleOverlay overlay(console); }
  console.Print("after");
  console.Error("still fine");
  EXPECT_THAT(headless, ElementsAre("after", "error: still fine"));
}

}  // namespace
