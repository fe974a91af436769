/*
 * Runs the game's main loop in a window. Each Frame polls events, runs due script commands, steps
 * the game or the replay, and swaps; the game draws through a frame listener that leads back to
 * Draw, and Frame draws itself when nothing did. Events go to the console overlay first, then to a
 * watched replay, then to the text field, the pointer or the window's own keys. The focus state
 * decides who has the cursor, and the frame plan sets both the vsync and the pauses between
 * frames.
 */
#include "app/window/WindowedGame.h"

#include <algorithm>
#include <ctime>
#include <optional>
#include <thread>

#include "app/Game.h"
#include "app/PortalClients.h"
#include "app/window/WindowCommands.h"
#include "app/window/TouchControls.h"
#include "app/window/WindowInput.h"
#include "engine/core/FreedMemory.h"
#include "engine/render/RenderQuality.h"
#include "engine/window/WindowEvent.h"
#include "platform/vr/HeadsetDisplay.h"
#include "platform/HeadTracker.h"
#include "platform/VrDisplay.h"
#include "platform/sqlite/DataDir.h"
#include "progress/Keys.h"
#include "scenes/MoreSettingsPage.h"
#include "progress/PlayerSettings.h"

namespace murk {
namespace {

// The editing keys of a text field being edited; Home is the field's then, not the headset's.
std::optional<engine::TextEdit> EditFor(const engine::WindowEvent& event) {
  using engine::WindowKey;
  // Without a value the key falls through to HandleKey's other cases, which is how Return and
  // Escape reach theirs. A plain A gives none either: it is typed through the text event.
  switch (event.key) {
    case WindowKey::Backspace: return event.ctrl ? engine::TextEdit::EraseWordBack : engine::TextEdit::EraseBack;
    case WindowKey::Home: return engine::TextEdit::Home;
    case WindowKey::End: return engine::TextEdit::End;
    case WindowKey::A: return event.ctrl ? std::optional(engine::TextEdit::SelectAll) : std::nullopt;
    default: return std::nullopt;
  }
}

// A longer frame (a stall, a debugger) is taken as this long, so the run does not leap.
constexpr double kLongestFrame = 0.25;

std::string Timestamp(std::chrono::system_clock::time_point at) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  // The milliseconds, padded to three digits (7 becomes 007), keep two screenshots of the same
  // second apart and the names in order.
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count() % 1000;
  char withMillis[48];
  std::snprintf(withMillis, sizeof withMillis, "%s-%03d", text, static_cast<int>(millis));
  return withMillis;
}

}  // namespace

// `content_` is a plain pointer to what `screen_` then owns. Members are initialised in the order
// of their declaration, so `content_` must be declared before `screen_`, or it would be read from
// a pointer already moved away.
WindowedGame::WindowedGame(Game& game, const Options& options, std::unique_ptr<engine::Window> window,
                           std::unique_ptr<VisualContent> content, Clock::time_point launched)
    : game_(game),
      dataDir_(options.dataDir.value_or(DefaultDataDir())),
      window_(std::move(window)),
      content_(content.get()),
      screen_(std::move(content), game.engine().log()),
      script_(game.console()),
      consoleOverlay_(game.console()),
      toasts_(game.notifications()),
      headset_(game.headset()),
      launched_(launched),
      quitWhenScriptEnds_(!options.scripts.empty()) {
  if (!screen_.ready()) return;  // the caller falls back to the console; nothing may point at us
  auto input = std::make_unique<WindowInput>(game_.engine().log());
  // The engine's input takes ownership of the backend; this pointer is kept for the calls only
  // WindowInput has, and holds as long as that backend stays set.
  input_ = input.get();
  game_.engine().input().SetBackend(std::move(input));
  // Set before the frame plan, which reads the rate back from the app.
  game_.app().SetDisplayRefreshRate(window_->refreshRate());
  // Forced, because the first plan could equal the pacer's default one and the window would then
  // never be told its vsync.
  FollowFramePlan(true);
  game_.engine().AddFrameListener([this](engine::Scene& scene) { Draw(&scene); });
  screen_.pointer().OnButtonClicked([this](const std::string& path) { game_.recorder().NoteClick(path); });
  game_.console().Add(WindowCommands(*this, game_.console().printer()));
  game_.engine().log().Info("window: " + window_->contextName());
  StartAtTheRenderersQuality();
  script_.Load(options.commands, options.scripts);
}

WindowedGame::~WindowedGame() = default;

// The menu puts back the level the player chose, if any, when it starts.
void WindowedGame::StartAtTheRenderersQuality() {
  const int level = engine::StartingRenderQuality(window_->contextName());
  game_.app().SetQualityLevel(level);
  // The top level is taken as a sign of hardware rendering, so only lower levels are logged.
  if (level == engine::kRenderQualityLevels - 1) return;  // a graphics card
  game_.engine().log().Info("window: software rendering; graphics quality starts at level " + std::to_string(level));
}

int WindowedGame::Run() {
  Start();
  while (Frame())
    if (!replay_ || !replay_->timedemo()) Pace();
  // A timedemo is not paced above, as the waits would count in its frame times.
  return Finish();
}

void WindowedGame::Start() {
  // The first scene; a script's `scene` replaces it. A replay has built its own.
  if (!replay_) game_.engine().scenes().RequestLoad("Menu");
  // Taken here so the first frame does not count the time between construction and Run.
  lastFrame_ = Clock::now();
}

void WindowedGame::Watch(Replay replay, bool timedemo) {
  replay_ = std::make_unique<ReplayWatch>(game_, std::move(replay), timedemo);
  // With vsync on, the display's rate would cap the figures.
  if (timedemo) window_->SetVsync(false);
}

void WindowedGame::StepOrWatch(double seconds) {
  if (!replay_) return game_.StepFrame(seconds);
  // Only a timedemo ever gets false here; a replay that has ended stays open so its timeline can
  // still be used.
  if (!replay_->Advance(seconds)) {
    game_.console().Print(replay_->TimedemoFigures());
    game_.app().Quit();
  }
  // The timeline is worked with the pointer: the run's locked cursor is not.
  game_.engine().input().backend().ApplyCursor(true, false);
}

int WindowedGame::Finish() {
  // The scene goes while the window and its members still exist, not in the destructor.
  game_.engine().scenes().Unload();
  return game_.console().failed() ? 1 : 0;
}

bool WindowedGame::quitting() const { return game_.app().quitRequested(); }

bool WindowedGame::Frame() {
  PollEvents();
  // Events and scripts can both ask to quit, so the check comes after the two and no further frame
  // is stepped or drawn.
  script_.RunDue([this] { return quitting(); });
  if (quitting()) return false;
  StartTheRestOnce();
  const Clock::time_point now = Clock::now();
  // This capped time also drives the toasts, the overlay and the script's waits: after a stall of
  // 3 s a `run 1` has moved on by 0.25 s only. The timedemo reads the clock itself, so its figures
  // keep the stall.
  const double seconds = std::min(std::chrono::duration<double>(now - lastFrame_).count(), kLongestFrame);
  lastFrame_ = now;
  toasts_.Update(seconds);
  consoleOverlay_.Update(seconds);
  // Draw sets this again. It stays false when no scene is loaded or a paused replay steps nothing.
  drawn_ = false;
  if (headset_) headset_->BeginFrame();
  StepOrWatch(seconds);  // draws through the frame listener while a scene is loaded
  // A replay shows its standing scene again under the timeline; otherwise there is no scene and
  // the screen is black below the overlays.
  if (!drawn_) Draw(replay_ ? game_.engine().scenes().active() : nullptr);
  window_->Swap();
  ReturnMemoryOncePerScene();
  if (!firstFrameShown_) {
    firstFrameShown_ = true;
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - launched_).count();
    game_.engine().log().Info("window: first frame shown " + std::to_string(millis) + " ms after launch");
  }
  for (const std::string& note : content_->TakeNotes()) game_.engine().log().Info(note);
  // Comes after the swap, so a script waiting for frames counts those that were really shown.
  script_.FrameDone(seconds);
  // Only script files end the game this way; commands given without one leave the window open.
  if (quitWhenScriptEnds_ && script_.finished()) game_.app().Quit();
  // The game may lock the cursor while the window is in the background. The lock is undone each
  // frame but stays the game's wish, which SetFocused applies when the focus returns.
  if (!focused_ && game_.engine().input().cursorLocked()) game_.engine().input().backend().ApplyCursor(true, false);
  return !quitting();
}

// Called after the swap, so the memory freed while a scene was built is returned once its first
// picture is up. Comparing with the last scene keeps this to once a change rather than once a
// frame.
void WindowedGame::ReturnMemoryOncePerScene() {
  const engine::Scene* scene = game_.engine().scenes().active();
  if (scene == memoryReturnedFor_) return;
  memoryReturnedFor_ = scene;
  engine::ReturnFreedMemory();
}

void WindowedGame::StartTheRestOnce() {
  // Not before the first frame is up: the sound device's start-up and the clips' making, and the
  // game's own portal server, would hold it up.
  if (!firstFrameShown_ || restStarted_) return;
  // Reached on the second Frame at the earliest, because the first one sets `firstFrameShown_`
  // only after its swap.
  restStarted_ = true;
  game_.OpenAudioDevice();
  game_.portals().StartOwnPortal();
}

// Touches neither the scene nor the frame loop's state, so the next real frame still counts as the
// first one shown.
void WindowedGame::ShowEmptyFrame() {
  screen_.Clear(window_->drawableSize());
  window_->Swap();
}

// Called by the frame listener, by Frame when nothing was drawn, and by Screenshot. The layers go
// from the bottom up: touch controls, the replay's timeline, toasts, then the console overlay over
// them all.
void WindowedGame::Draw(engine::Scene* scene) {
  drawn_ = true;
  // Tried with each scene drawn until the offer reports true, then not again.
  if (scene && !brightnessOffered_) brightnessOffered_ = OfferBrightnessCheck(*scene, game_.prefs());
  // The setting is read again only after the preferences changed; in between, the kept value is
  // laid over the level's quality on every draw.
  if (settings_.Changed(game_.prefs())) brightness_ = ReadPlayerSetting(game_.prefs(), keys::kBrightness);
  const bool forHeadset = headset_ && headset_->shown();
  engine::RenderQuality quality = engine::RenderQualityFor(game_.app().qualityLevel());
  quality.brightness = brightness_;
  screen_.Draw(
      scene, window_->drawableSize(), quality, game_.engine().clock().realClock(),
      [this, scene](engine::Canvas& canvas) {
        if (scene) DrawTouchControls(*scene, canvas);
        if (replay_) replay_->Draw(canvas, window_->drawableSize());
        toasts_.Draw(canvas);
        consoleOverlay_.Draw(canvas);
      },
      forHeadset ? &headset_->profile().optics : nullptr);
}

bool WindowedGame::Screenshot(const std::filesystem::path& file, std::string& problem) {
  // Draws once more without a swap, since after a swap the back buffer need not hold the picture
  // any longer.
  Draw(game_.engine().scenes().active());
  if (!screen_.Save(file, window_->drawableSize(), problem)) return false;
  game_.engine().log().Info("screenshot saved to " + file.string());
  return true;
}

std::filesystem::path WindowedGame::ScreenshotFile() const {
  return dataDir_ / ("screenshot-" + Timestamp(std::chrono::system_clock::now()) + ".png");
}

void WindowedGame::PollEvents() {
  engine::WindowEvent event;
  while (window_->Poll(event)) Handle(event);
  // Once after the whole queue, so a click that ends one edit and starts another does not switch
  // the text input off and on.
  FollowTextEditing();
}

void WindowedGame::Handle(const engine::WindowEvent& event) {
  if (consoleOverlay_.HandleEvent(event)) return;
  if (replay_ && replay_->Handle(event, window_->drawableSize())) return;
  using Type = engine::WindowEvent::Type;
  switch (event.type) {
    case Type::Quit: game_.app().Quit(); break;
    case Type::FocusLost: SetFocused(false); break;
    case Type::FocusGained: SetFocused(true); break;
    case Type::KeyDown: HandleKey(event); break;
    case Type::Text: screen_.pointer().Type(event.text); break;
    case Type::PointerDown:
      // After a lost pointer lock this press brings the focus back first, so it is then handled by
      // the cursor state that the game wants.
      if (focusBackOnPress_) {
        input_->RegainFocus();
        SetFocused(true);
      }
      HandlePointer(event);
      break;
    case Type::PointerMove:
    case Type::PointerUp: HandlePointer(event); break;
    case Type::Resized:
    case Type::Wheel: break;  // the drawable's size is read every frame
  }
}

void WindowedGame::HandleKey(const engine::WindowEvent& event) {
  using engine::WindowKey;
  engine::UiPointer& pointer = screen_.pointer();
  // The order of the cases decides. Editing keys come first, so Home moves the caret instead of
  // recentring the headset; Alt+Return comes before the plain Return that submits the field. The
  // window's own keys ignore repeats, so holding F11 toggles once, while a held Backspace goes on
  // erasing.
  if (pointer.editing() && event.ctrl && event.key == WindowKey::V) {
    pointer.Type(window_->ClipboardText());
  } else if (const std::optional<engine::TextEdit> edit = pointer.editing() ? EditFor(event) : std::nullopt) {
    pointer.Edit(*edit);
  } else if (!event.repeat && (event.key == WindowKey::F11 || (event.key == WindowKey::Return && event.alt))) {
    window_->ToggleFullscreen();
  } else if (!event.repeat && event.key == WindowKey::Home) {
    game_.host().vr.head().Recentre();
  } else if (!event.repeat && event.key == WindowKey::F12) {
    std::string problem;
    const std::filesystem::path file = ScreenshotFile();
    if (Screenshot(file, problem)) game_.app().HandOver(file.string());
    else game_.engine().log().Error("screenshot: " + problem);
  } else if (pointer.editing() && event.key == WindowKey::Return) {
    pointer.Submit();
  } else if (pointer.editing() && event.key == WindowKey::Escape) {
    pointer.StopEditing();
  }
}

void WindowedGame::HandlePointer(const engine::WindowEvent& event) {
  engine::UiPointer& pointer = screen_.pointer();
  // Drawn for the headset, the mouse is the head; the gaze works the controls.
  if (headset_ && headset_->shown()) {
    // A finger does not turn the head, only the mouse does. Leave then clears any hover or press
    // the pointer had.
    if (event.type == engine::WindowEvent::Type::PointerMove && !event.touch) headset_->head().Turn(event.motion);
    pointer.Leave();
    return;
  }
  // A locked cursor turns the view; it works no controls. The lock is the mouse's: a finger on a
  // touch screen still presses what it touches (a run's on-screen pause).
  if (game_.engine().input().cursorLocked() && !event.touch) {
    pointer.Leave();
    return;
  }
  using Type = engine::WindowEvent::Type;
  if (event.type == Type::PointerMove) pointer.Move(event.position);
  else if (event.type == Type::PointerDown) pointer.Press(event.position);
  else pointer.Release(event.position);
}

void WindowedGame::PointerLockLost() {
  // Without the focus the cursor is already free and there is nothing to give up.
  if (!focused_) return;
  game_.engine().log().Info("window: the pointer's lock was lost; as a lost focus until the next press");
  input_->LoseFocus();  // the run pauses as it does when the window loses the focus
  SetFocused(false);
  // Must follow SetFocused, which clears this flag.
  focusBackOnPress_ = true;
}

// A gained focus applies the cursor state the game asked for, including changes made meanwhile; a
// lost one frees and shows the cursor and drops the pointer's hover. Either way a pending return
// on press is settled.
void WindowedGame::SetFocused(bool focused) {
  focusBackOnPress_ = false;
  focused_ = focused;
  engine::Input& input = game_.engine().input();
  if (focused) {
    input.backend().ApplyCursor(input.cursorVisible(), input.cursorLocked());
    return;
  }
  screen_.pointer().Leave();
  input.backend().ApplyCursor(true, false);
}

void WindowedGame::FollowTextEditing() {
  // Set on every poll, while the text input below is switched only when the state changes.
  input_->HoldDevices(consoleOverlay_.open());
  const bool editing = screen_.pointer().editing() || consoleOverlay_.open();
  if (editing == textInput_) return;
  textInput_ = editing;
  if (editing)
    window_->StartTextInput();
  else
    window_->StopTextInput();
}

void WindowedGame::FollowFramePlan(bool always) {
  const engine::FramePlan plan = engine::PlanFrames(game_.app().targetFrameRate(), game_.app().displayRefreshRate());
  // Pace asks every frame, so a changed target or display rate takes effect at the next one, while
  // an unchanged plan leaves the pacer and the vsync alone.
  if (!always && plan.vsync == pacer_.plan().vsync && plan.period == pacer_.plan().period) return;
  pacer_.SetPlan(plan);
  window_->SetVsync(plan.vsync);
}

void WindowedGame::Pace() {
  FollowFramePlan(false);
  // If the time is already past, as after a slow frame, this returns at once.
  std::this_thread::sleep_until(pacer_.NextFrame(Clock::now()));
}

}  // namespace murk
