#include "engine/input/SdlInput.h"

#include <SDL.h>

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace {

void Queue(Uint32 type, SDL_Scancode key) {
  SDL_Event event{};
  event.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = key;
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void QueuePad(Uint32 type, SDL_GameControllerButton button) {
  SDL_Event event{};
  event.type = type;
  event.cbutton.button = static_cast<Uint8>(button);
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// A key or pad button pressed and let go between two frames (a quick tap on a slow frame) is held
// in the first frame and let go in the next, for the menus, the key choosing and the run alike.
TEST(SdlInputTest, ATapWithinOneFramePressesAndThenLetsGo) {
  engine::Log log;
  engine::Input input(log);
  input.SetBackend(std::make_unique<engine::SdlInput>(log));
  input.BeginFrame(0.02f);
  Queue(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
  Queue(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
  QueuePad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
  QueuePad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // what the window's loop would have taken
  input.BeginFrame(0.02f);
  EXPECT_TRUE(input.GetButtonDown("Pause"));
  EXPECT_TRUE(input.GetButtonDown("Submit")) << "the pad's tap";
  EXPECT_EQ(input.KeyPressed(), engine::Key::Escape);
  EXPECT_EQ(input.PadButtonPressed(), engine::PadButton::South);
  input.BeginFrame(0.02f);
  EXPECT_TRUE(input.GetButtonUp("Pause"));
  EXPECT_TRUE(input.GetButtonUp("Submit"));
  input.BeginFrame(0.02f);
  EXPECT_FALSE(input.GetButtonUp("Pause")) << "one tap, one press";
}

}  // namespace

// The window losing the focus, hidden or minimised tells the game the player looked away, for the
// one frame after; the focus or the window coming back does not.
TEST(SdlInputTest, TheWindowGoingAwayIsReportedForOneFrame) {
  struct Case {
    SDL_WindowEventID event;
    bool away;
  };
  engine::Log log;
  engine::Input input(log);
  input.SetBackend(std::make_unique<engine::SdlInput>(log));
  for (const Case& c : {Case{SDL_WINDOWEVENT_FOCUS_LOST, true}, Case{SDL_WINDOWEVENT_HIDDEN, true},
                        Case{SDL_WINDOWEVENT_MINIMIZED, true}, Case{SDL_WINDOWEVENT_FOCUS_GAINED, false},
                        Case{SDL_WINDOWEVENT_RESTORED, false}}) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(c.event);
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    input.BeginFrame(0.02f);
    EXPECT_EQ(input.focusLost(), c.away) << c.event;
    input.BeginFrame(0.02f);
    EXPECT_FALSE(input.focusLost()) << c.event;
  }
}
