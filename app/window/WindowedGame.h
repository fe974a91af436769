#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Options.h"
#include "app/window/ConsoleOverlay.h"
#include "app/window/FrameScript.h"
#include "app/window/NotificationToasts.h"
#include "app/window/ReplayWatch.h"
#include "app/window/WindowScreen.h"
#include "engine/window/FramePacer.h"
#include "engine/window/Window.h"
#include "progress/SettingsWatch.h"

namespace engine {
class Scene;
struct WindowEvent;
}  // namespace engine

namespace murk {

class Game;
class HeadsetDisplay;
class WindowInput;

// The game played in a window, in real time. Each frame: the window's events (to the pointer, the
// window's own keys and the devices; the console overlay sees them first), the due console lines,
// the overlays' clocks, the engine's frame with the real frame time (which draws the world, the
// scene's controls, the toasts and the console overlay), the swap, then the wait the target frame
// rate asks for. The sound device is opened once the first frame is up.
class WindowedGame {
 public:
  using Clock = std::chrono::steady_clock;

  // `content`: made before the window opened (its pictures are made meanwhile). `launched`: when
  // the process started, for the first frame's log line.
  WindowedGame(Game& game, const Options& options, std::unique_ptr<engine::Window> window,
               std::unique_ptr<VisualContent> content, Clock::time_point launched);
  ~WindowedGame();
  WindowedGame(const WindowedGame&) = delete;
  WindowedGame& operator=(const WindowedGame&) = delete;

  // False when nothing can be drawn in the window (its shaders would not build).
  bool ready() const { return screen_.ready(); }
  // Plays until the game quits or the window is closed; the process's exit code.
  int Run();
  // Run in pieces, for a host that calls each frame itself (the browser's animation frames, which
  // also pace them): Start, then Frame until it returns false, then Finish for the exit code.
  void Start();
  bool Frame();
  int Finish();
  // Waits as long as the target frame rate asks after a frame.
  void Pace();
  // The screen cleared and shown, nothing else: what a frame costs the window itself.
  void ShowEmptyFrame();
  // Draws what the window shows now and saves it as a PNG file; false with the reason in `problem`.
  bool Screenshot(const std::filesystem::path& file, std::string& problem);
  // A file in the data folder named after the moment.
  std::filesystem::path ScreenshotFile() const;

  // The browser let go of the locked pointer: as a lost focus, until the next press in the page.
  void PointerLockLost();

  // Plays a replay instead of the game from the menu (before Start), or as a timedemo.
  void Watch(Replay replay, bool timedemo);
  // The replay being watched, if any.
  ReplayWatch* watch() { return replay_.get(); }

  engine::Window& window() { return *window_; }
  FrameScript& script() { return script_; }

 private:
  void Draw(engine::Scene* scene);
  // The game's frame, or the replay's frames due in it.
  void StepOrWatch(double seconds);
  void PollEvents();
  void Handle(const engine::WindowEvent& event);
  void HandleKey(const engine::WindowEvent& event);
  void HandlePointer(const engine::WindowEvent& event);
  void SetFocused(bool focused);
  void StartAtTheRenderersQuality();
  void FollowTextEditing();
  // The sound device and the game's own portal, started in the frame after the first one shown.
  void StartTheRestOnce();
  // After a scene's first frame, what its making and the driver's first compiles freed goes back.
  void ReturnMemoryOncePerScene();
  // Vsync and the pacer as the target frame rate asks; `always` applies it even when unchanged.
  void FollowFramePlan(bool always);
  bool quitting() const;

  Game& game_;
  std::filesystem::path dataDir_;
  std::unique_ptr<engine::Window> window_;
  VisualContent* content_;  // owned by the screen
  WindowScreen screen_;
  FrameScript script_;
  ConsoleOverlay consoleOverlay_;
  NotificationToasts toasts_;
  WindowInput* input_ = nullptr;  // owned by the engine's input
  HeadsetDisplay* headset_ = nullptr;  // the game's services', when they have one
  std::unique_ptr<ReplayWatch> replay_;  // a replay watched in place of the game
  engine::FramePacer pacer_;
  Clock::time_point launched_;
  Clock::time_point lastFrame_;
  bool quitWhenScriptEnds_ = false;
  bool drawn_ = false;
  bool brightnessOffered_ = false;  // the calibration, at the first menu of the session
  SettingsWatch settings_;
  float brightness_ = 1;  // the player's, as the screen pass lifts the picture
  bool firstFrameShown_ = false;
  bool restStarted_ = false;
  const engine::Scene* memoryReturnedFor_ = nullptr;
  bool focused_ = true;
  bool focusBackOnPress_ = false;  // the focus was lost with the pointer's lock, not the page's
  bool textInput_ = false;
};

}  // namespace murk
