/*
 * Ties the engine, the build's services, the console and the replay recorder into one running
 * application. The constructor wires the callbacks between them. Each frame then takes a fixed
 * path: results from outside, the head's pose, replayed input if there is any, changed settings,
 * the engine's step, the recorder, and last the sound. The StepFrame overloads all end in the
 * private one that takes a ReplayFrame pointer, so that order holds for console, window and replay
 * alike. Main runs the start-up commands and scripts, checking before each whether the application
 * was asked to quit.
 */
#include "app/Game.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/GameCommands.h"
#include "app/NewsCommands.h"
#include "app/PortalClients.h"
#include "app/PortalCommands.h"
#include "app/console/ConsoleCommands.h"
#include "app/console/ScriptFile.h"
#include "app/replay/ReplayProof.h"
#include "app/replay/WatchInOwnWindow.h"
#include "content/sounds/GameSounds.h"
#include "controls/BodyCommands.h"
#include "controls/InputRouter.h"
#include "controls/TouchLookPad.h"
#include "engine/ui/Button.h"
#include "frontend/Captions.h"
#include "frontend/MenuCommands.h"
#include "platform/BuildFingerprint.h"
#include "platform/HeadTracker.h"
#include "platform/Prefs.h"
#include "platform/PrefsCommands.h"
#include "platform/SettingsFile.h"
#include "platform/VrDisplay.h"
#include "platform/http/OnlineWebClient.h"
#include "platform/sqlite/DataDir.h"
#include "progress/Keys.h"
#include "progress/PlayerSettings.h"
#include "progress/SettingsCommands.h"
#include "run/RunCommands.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneAssets.h"

namespace murk {

std::filesystem::path AssetRoot() {
  // An empty MURK_ASSETS counts as unset; taken as it stands, it would give an empty path that
  // resolves against the working directory.
  if (const char* root = std::getenv("MURK_ASSETS"); root && *root) return root;
  return MURK_DEFAULT_ASSET_DIR;
}

namespace {

// The sound output keeps the clips it makes in the data folder, for this build only.
engine::AudioDeviceChoice WithClipCache(engine::AudioDeviceChoice choice, const Options& options) {
  choice.clipCache = options.dataDir.value_or(DefaultDataDir()) / "cache" / "sounds";
  choice.buildFingerprint = BuildFingerprint();
  return choice;
}

// A settings file that cannot be read does not stop the start: the reason is logged and an empty
// set of settings goes through the same ReadWebLimits.
WebLimits ReadLimits(const std::filesystem::path& file, const std::function<void(std::string_view)>& log) {
  const std::optional<NamedSettings> settings = ReadSettingsFile(file, "web", log);
  if (!settings) log("web: cannot read the download limits " + file.string() + "; the defaults hold");
  return ReadWebLimits(settings.value_or(NamedSettings{}), log);
}

// What the run's `face caption` turns by: the hud's captions as they show now.
std::optional<std::vector<CaptionBearing>> CaptionBearings(const engine::Scene& scene) {
  // Nothing means the scene has no captions at all; an empty list means it has them but none is
  // live now.
  const Captions* captions = Captions::Find(scene);
  if (!captions) return std::nullopt;
  std::vector<CaptionBearing> bearings;
  for (const LiveCaption& caption : captions->live()) bearings.push_back({CaptionName(caption.what), caption.angle});
  return bearings;
}

}  // namespace

// Members are built in the order the header declares them, not the order written here. The
// services take references to results_, notifications_ and the engine's scenes, so those must stay
// declared above services_, and the engine above shelf_, which takes its log.
Game::Game(const Options& options, Console::Output output)
    : options_(options),
      console_(std::move(output)),
      services_(MakeBuildServices(options, {results_, notifications_, engine_.scenes(), AssetRoot()},
                                  [this](std::string_view line) { engine_.log().Info(line); })),
      shelf_(options.dataDir.value_or(DefaultDataDir()) / "replays", engine_.log()) {
  host().runs = &shelf_;
  portals().FindReplaysWith([this](int table, std::int32_t value) { return ReplayProof(shelf_, table, value); });
  portals().WatchRowsWith(shelf_);
  shelf_.SetWatcher([this](const std::filesystem::path& file) {
    if (!options_.headless) return WatchInOwnWindow(file, dataDir(), engine_.log());
    engine_.log().Info("replay: watching " + file.string() + " needs the window (murkhalls --replay FILE)");
    return false;
  });
  // Set ahead of the settings files read below, so that their complaints reach the console. Every
  // level but Error prints with the same "log: " prefix.
  engine_.log().SetSink([this](engine::LogLevel level, std::string_view line) {
    console_.Print((level == engine::LogLevel::Error ? "error: " : "log: ") + std::string(line));
  });
  // In place before the store's notice is pushed. An icon shows in brackets: that notice prints as
  // "notify[warning]: " and its text.
  notifications_.SetListener([this](const Notification& notification) {
    console_.Print((notification.icon.empty() ? "notify: " : "notify[" + notification.icon + "]: ") + notification.text);
  });
  // The player must know when nothing will be kept (another copy running, a store that cannot be written).
  if (const std::string notice = services_->storeNotice(); !notice.empty()) notifications_.Push({notice, "warning"});
  // The input router and the look pads' registry outlive a Game; each Game starts them afresh.
  InputRouter::Reset();
  TouchLookPad::ForgetAll();
  engine_.random().Seed(options.seed.value_or(
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())));
  AddCommands();
  // A replay's start hook runs first, so the recorder is told of the scene only after the clock
  // and the random source were put back. The hook is empty outside a replay, and calling an empty
  // std::function throws, hence the test.
  engine_.scenes().SetBuildWatcher([this](const std::string& name) {
    if (replayStart_) replayStart_(name);
    recorder_.SceneBuilding(name);
  });
  const auto log = [this](std::string_view line) { engine_.log().Info(line); };
  onlineWeb().SetLimits(ReadLimits(AssetRoot() / "settings" / "web.txt", log));
  news_ = ReadNewsSettings(AssetRoot() / "settings" / "news.txt", log);
  RegisterGameScenes(engine_.scenes(), host(), SceneAssets{AssetRoot(), options.levels}, news_);
  // A windowed game starts silent as well, until OpenAudioDevice replaces this output.
  audio_ = options.audioFile
               ? engine::OpenAudioOutput(GameSounds(), WithClipCache({.waveFile = *options.audioFile}, options),
                                         engine_.log())
               : engine::MakeSilentAudioOutput();
}

Game::~Game() = default;

// Each part of the game registers its own commands; a later table's command of a name takes the
// place of the earlier one's (the run's `teleport` joins the body's).
void Game::AddCommands() {
  console_.Add(ConsoleCommands(console_));
  console_.Add(GameCommands(*this));
  console_.Add(PrefsCommands(prefs(), console_.printer()));
  // Kept in a local because RunCommands needs the body's own `teleport` to build on. The table
  // must hold that name, as Find's result is dereferenced at once.
  const engine::CommandTable body = BodyCommands(engine_, host().vr, [this] { recorder_.NoteHeadTurnedByHand(); });
  console_.Add(body);
  console_.Add(RunCommands(engine_, *body.Find("teleport"), CaptionBearings));
  console_.Add(MenuCommands(engine_, [this](const std::string& path) { recorder_.NoteClick(path); }));
  console_.Add(PortalCommands(portals(), console_.printer()));
  console_.Add(NewsCommands(*this));
  console_.Add(SettingsCommands(prefs(), engine_.input(), console_.printer()));
  console_.SetRanListener(
      [this](std::string_view name, const engine::CommandArgs& args) { recorder_.NoteCommand(name, args); });
}

void Game::OpenAudioDevice(const std::string& deviceName) {
  // Headless or writing to a file, the output chosen in the constructor stays.
  if (options_.headless || options_.audioFile) return;
  audio_.reset();  // one device at a time
  audio_ = engine::OpenAudioOutput(GameSounds(), WithClipCache({.deviceName = deviceName}, options_), engine_.log());
}

void Game::FollowPlayerSettings() {
  // Runs every frame but acts only after a change in the store, so a mix set directly on the
  // engine stands until the store next changes.
  if (!settings_.Changed(prefs())) return;
  engine_.audioMix() = ReadAudioMix(prefs());
  storedControls_.Follow(prefs(), engine_.input(), engine_.log());
  const float padLook = ReadPlayerSetting(prefs(), keys::kGamepadLookSensitivity);
  engine_.input().SetAnalogFactor(engine::Analog::RightStickX, padLook);
  engine_.input().SetAnalogFactor(engine::Analog::RightStickY, padLook);
}

std::filesystem::path Game::dataDir() const { return options_.dataDir.value_or(DefaultDataDir()); }

void Game::StepFrame(double realSeconds) { StepFrame(realSeconds, nullptr); }

void Game::StepFrame(const ReplayFrame& frame) {
  // A path that finds no object, or an object without a Button, is passed over and the rest of the
  // frame still plays.
  engine::Scene* scene = engine_.scenes().active();
  for (const std::string& path : frame.clicks) {
    engine::SceneObject* object = scene ? scene->Find(path) : nullptr;
    engine::Button* button = object ? object->Get<engine::Button>() : nullptr;
    if (button) button->Click();
  }
  if (frame.headByHand) TurnGazeHead(engine_, frame.head);
  StepFrame(frame.seconds, &frame);
}

// Until a frame first moves the head there is no pose to hold and the tracker is left alone. After
// that, if frame 1 sets pose A and the mouse turns the head to B before frame 2, which has no
// move, B differs from A and A is set again.
void Game::FollowReplayedHead(const ReplayFrame& frame) {
  HeadTracker& head = host().vr.head();
  if (frame.headMoved) replayedHead_ = frame.head;
  // The devices may have turned the head since (the window's mouse): the replay's pose holds.
  if (!replayedHead_ || (!frame.headMoved && head.orientation() == *replayedHead_)) return;
  head.Set(*replayedHead_);
  // Read back from the tracker rather than copied from the frame, so the equality test above
  // compares what the tracker itself reports.
  replayedHead_ = head.orientation();
}

void Game::StepFrame(double realSeconds, const ReplayFrame* replayed) {
  portals().FollowOwnPortal();
  results_.Deliver();
  // After the window's events and the console's lines, so the frame shows the head where it is now.
  host().vr.head().Sample(engine_.clock().frameCount() + 1);
  // After the sampling above, so the replay's pose has the last word, and before the engine's
  // step, which is to run on the replayed input.
  if (replayed) {
    FollowReplayedHead(*replayed);
    engine_.input().ReplayNextFrame(replayed->input);
  }
  FollowPlayerSettings();
  // Covers the engine's step alone: what Deliver runs above and the recorder below see it false.
  steppingEngine_ = true;
  engine_.Step(realSeconds);
  steppingEngine_ = false;
  recorder_.FrameDone(realSeconds);
  // Frames that are not shown still reach the recorder above; only the sound is left out. The
  // scene is looked up after the step because the step may have replaced it.
  if (!showingFrames_) return;
  if (engine::Scene* scene = engine_.scenes().active()) audio_->Update(*scene, engine_.audioMix());
}

void Game::StepFrame() {
  StepFrame(headlessFrameTime());
  if (!options_.audioFile) return;
  // The file is written at the wall clock's pace; frames keep to it, never running ahead.
  const auto now = std::chrono::steady_clock::now();
  const auto frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(headlessFrameTime()));
  // At 60 frames a second a frame is about 16.7 ms. With the last target at 100 ms and now at 105,
  // the next is 116.7 and the thread sleeps 11.7. With now at 200 the target becomes 183.3,
  // already past, so there is no sleep; a long stall is forgiven down to one frame instead of
  // being made up in a burst.
  wallClockFrame_ = std::max(wallClockFrame_ + frame, now - frame);
  std::this_thread::sleep_until(wallClockFrame_);
}

void Game::StepFrames(long count) {
  for (long i = 0; i < count && !app().quitRequested(); ++i) StepFrame();
}

void Game::RunScript(const std::string& name) {
  ScriptFile script(name);
  std::string line;
  while (!app().quitRequested() && script.Next(line)) {
    // Set before each line so the console knows where the command came from, and cleared after the
    // loop so later commands are not tied to this script.
    console_.SetPlace(script.place());
    console_.Execute(line);
  }
  console_.SetPlace({});
  if (!script.problem().empty()) console_.Error(script.problem());
}

int Game::Main() {
  engine_.scenes().RequestLoad("Menu");  // the first scene; a script's `scene` replaces it
  for (const std::string& command : options_.commands) {
    if (app().quitRequested()) break;
    console_.Execute(command);
  }
  for (const std::string& script : options_.scripts) {
    if (app().quitRequested()) break;
    RunScript(script);
  }
  // Start-up commands alone do not end the run: without a script, standard input is read after
  // them.
  if (options_.scripts.empty() && !app().quitRequested()) RunScript("-");
  // Done while the services, the sound and the console are still alive, rather than left to the
  // destructor.
  engine_.scenes().Unload();
  return console_.failed() ? 1 : 0;
}

}  // namespace murk
