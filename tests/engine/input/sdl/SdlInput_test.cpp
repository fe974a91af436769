#include "engine/input/sdl/SdlInput.h"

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

// The window without the focus, hidden or minimised tells the game the player looked away, until
// the focus or the window comes back; a loss and a return within one frame still count once.
TEST(SdlInputTest, TheWindowAwayIsReportedUntilItComesBack) {
  struct Case {
    SDL_WindowEventID leaves;
    SDL_WindowEventID comesBack;
  };
  engine::Log log;
  engine::Input input(log);
  input.SetBackend(std::make_unique<engine::SdlInput>(log));
  const auto queue = [](SDL_WindowEventID change) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(change);
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  };
  for (const Case& c : {Case{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                        Case{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
                        Case{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}}) {
    queue(c.leaves);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    input.BeginFrame(0.02f);
    EXPECT_TRUE(input.focusLost()) << c.leaves;
    input.BeginFrame(0.02f);
    EXPECT_TRUE(input.focusLost()) << c.leaves << ": still away";
    queue(c.comesBack);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    input.BeginFrame(0.02f);
    EXPECT_FALSE(input.focusLost()) << c.comesBack;
    queue(c.leaves);
    queue(c.comesBack);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    input.BeginFrame(0.02f);
    EXPECT_TRUE(input.focusLost()) << c.leaves << " and back within a frame";
    input.BeginFrame(0.02f);
    EXPECT_FALSE(input.focusLost()) << c.comesBack;
  }
}
