#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Options.h"
#include "app/console/Console.h"
#include "app/replay/ReplayShelf.h"
#include "app/replay/RunRecorder.h"
#include "engine/Engine.h"
#include "engine/audio/AudioOutput.h"
#include "app/services/BuildServices.h"
#include "platform/Application.h"
#include "platform/Host.h"
#include "platform/MainThreadQueue.h"
#include "platform/Notifications.h"
#include "frontend/NewsSettings.h"
#include "platform/Prefs.h"
#include "progress/PlayerControls.h"
#include "progress/SettingsWatch.h"

namespace murk {

// The game's own files: MURK_ASSETS when set, else the tree the game was built from.
std::filesystem::path AssetRoot();

// The application: the engine, the build's services behind the game's Host, the scenes and the console.
// Headless, frames are stepped only by console commands.
class Game {
 public:
  Game(const Options& options, Console::Output output);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Runs the start-up commands and the scripts; with neither, reads commands from standard input.
  // Returns the process's exit code.
  int Main();
  // Runs a script's lines ("-": standard input) until it ends or the game quits; a script that cannot
  // be read to its end is an error naming where.
  void RunScript(const std::string& name);

  // One frame: results from outside first, then the engine's frame, then the sound follows the scene.
  void StepFrame();
  // The same with a frame time of its own (the window's real frame time).
  void StepFrame(double realSeconds);
  void StepFrames(long count);
  // One frame of a replay in place of the devices: the controls it clicked, then the frame with its
  // head, its named input and its frame time.
  void StepFrame(const ReplayFrame& frame);
  // True while the engine's frame runs (a scene built then starts in the next frame).
  bool steppingEngine() const { return steppingEngine_; }
  // Told each scene's name as it is about to be built, before the recorder: where a replay puts
  // the clock and the random source back.
  void SetReplayStart(std::function<void(const std::string&)> start) { replayStart_ = std::move(start); }
  // Off, frames are neither drawn nor heard (a replay played ahead to a moment).
  void SetShowingFrames(bool showing) {
    engine_.SetDrawing(showing);
    showingFrames_ = showing;
  }
  RunRecorder& recorder() { return recorder_; }
  // The data folder's replays/.
  ReplayShelf& replays() { return shelf_; }
  const Options& options() const { return options_; }
  std::filesystem::path dataDir() const;
  double headlessFrameTime() const { return 1.0 / headlessFramesPerSecond_; }
  void SetHeadlessFramesPerSecond(double framesPerSecond) { headlessFramesPerSecond_ = framesPerSecond; }

  engine::Engine& engine() { return engine_; }
  Console& console() { return console_; }
  Host& host() { return services_->host(); }
  Prefs& prefs() { return host().prefs; }
  Application& app() { return host().app; }
  // The portal clients and the one in use.
  PortalClients& portals() { return services_->portals(); }
  Notifications& notifications() { return notifications_; }
  MainThreadQueue& results() { return results_; }
  // Where the menu's news comes from; a change shows at the menu's next load.
  NewsSources& news() { return news_; }
  // This machine's network downloads; headless, the Host's downloads fail offline until UseOnlineWeb().
  OnlineWebClient& onlineWeb() { return services_->onlineWeb(); }
  void UseOnlineWeb() { services_->UseOnlineWeb(); }
  HeadsetDisplay* headset() { return services_->headset(); }

  // Sound is silent headless (or written to --audio-file). A windowed game opens the sound device
  // (empty name: the system's default); without one it stays silent.
  void OpenAudioDevice(const std::string& deviceName = {});
  engine::AudioOutput& audio() { return *audio_; }
  // Tests: an output that mixes on demand.
  void UseAudioOutput(std::unique_ptr<engine::AudioOutput> output) { audio_ = std::move(output); }

 private:
  void AddCommands();
  // The settings the engine applies everywhere, read here alone whenever the store changed: volumes,
  // keys, gamepad look.
  void FollowPlayerSettings();
  void StepFrame(double realSeconds, const ReplayFrame* replayed);
  void FollowReplayedHead(const ReplayFrame& frame);

  Options options_;
  Console console_;
  engine::Engine engine_;
  MainThreadQueue results_;
  Notifications notifications_;
  std::unique_ptr<BuildServices> services_;
  NewsSources news_;
  double headlessFramesPerSecond_ = 60;
  std::unique_ptr<engine::AudioOutput> audio_;  // after the engine: it lets go of the scene's sources first
  std::chrono::steady_clock::time_point wallClockFrame_{};
  SettingsWatch settings_;
  StoredControls storedControls_;
  ReplayShelf shelf_;
  RunRecorder recorder_{*this};
  std::function<void(const std::string&)> replayStart_;
  std::optional<glm::quat> replayedHead_;  // the head as the replay left it
  bool steppingEngine_ = false;
  bool showingFrames_ = true;
};

}  // namespace murk
