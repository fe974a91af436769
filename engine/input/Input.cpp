/*
 * Turns one device sample per frame into the named axes, buttons and touches that game code reads.
 * BeginFrame remembers the previous keys, clears the sample, then either takes a queued replay
 * frame or lets the back-end fill the sample and derives axes, buttons and touches from it.
 * Readers look a name up in the settings, and the index found there also selects the entry in the
 * state's own vectors. Between frames, taking the cursor lock recombines the axes and a successful
 * rebinding rereads the buttons.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/input/InjectedInput.h"

namespace engine {
namespace {

// Lands exactly on `to` once it is within a step, so it never overshoots: from 0.9 towards 1 with
// a step of 0.3 gives 1.
float MoveTowards(float from, float to, float step) {
  if (std::abs(to - from) <= step) return to;
  return from + (to > from ? step : -step);
}

// What the keys and pad buttons ask for: -1, 0 or 1.
float KeyTarget(const AxisSetting& axis, const DeviceSample& sample) {
  float sum = 0;
  for (const auto& [negative, positive] : axis.keys)
    sum += static_cast<float>(sample.key(positive)) - static_cast<float>(sample.key(negative));
  for (const auto& [negative, positive] : axis.padButtons)
    sum += static_cast<float>(sample.padButton(positive)) - static_cast<float>(sample.padButton(negative));
  // A key and a pad button pushing the same way sum to 2 and are held to 1; opposite ones cancel
  // to 0.
  return std::clamp(sum, -1.0f, 1.0f);
}

// Gravity is the rate per second back to rest, sensitivity the rate towards a held direction: at a
// sensitivity of 3, a frame of 0.1 s takes an axis from 0 to 0.3.
float Eased(float current, float target, const AxisSetting& axis, float seconds) {
  if (target == 0) return MoveTowards(current, 0, axis.gravity * seconds);
  // With snap, a reversal starts from 0 at once instead of first easing down through the old
  // direction.
  if (axis.snap && current * target < 0) current = 0;
  return MoveTowards(current, target, axis.sensitivity * seconds);
}

// Rescales what lies beyond the dead zone to 0..1 and keeps the direction, so the reading grows
// from 0 at the edge instead of jumping. Were the dead zone 0.2, a tilt of 0.6 would give (0.6 -
// 0.2) / 0.8 = 0.5.
glm::vec2 WithDeadZone(glm::vec2 stick) {
  const float tilt = glm::length(stick);
  // The negated comparison also catches a NaN tilt. An infinite one would end as infinity times
  // zero, which is NaN.
  if (!(tilt > kStickDeadZone) || !std::isfinite(tilt)) return glm::vec2(0);
  return stick * (std::min(1.0f, (tilt - kStickDeadZone) / (1 - kStickDeadZone)) / tilt);
}

// Sources compete rather than add up; on a tie the first one stays, so 1 against -1 gives 1.
float Furthest(float a, float b) { return std::abs(b) > std::abs(a) ? b : a; }

float Finite(float value) { return std::isfinite(value) ? value : 0; }

// A back-end may append to the sample, as InjectedInput does with axes and fingers, so entries
// left from the last frame would pile up.
void Clear(DeviceSample& sample) {
  sample.keys.reset();
  sample.padButtons.reset();
  sample.leftStick = sample.rightStick = sample.mouseMotion = glm::vec2(0);
  sample.buttons.clear();
  sample.axes.clear();
  sample.fingers.clear();
  sample.lifted.clear();
  sample.screen = glm::vec2(0);
  sample.focusLost = false;
}

// Counts on MouseY being the last Analog, because the factors are indexed by the enumerator.
constexpr std::size_t kAnalogCount = static_cast<std::size_t>(Analog::MouseY) + 1;

std::array<float, kAnalogCount> FactorsOfOne() {
  std::array<float, kAnalogCount> factors;
  factors.fill(1);
  return factors;
}

// The lowest index wins when several bits turn on in the same frame.
template <std::size_t N>
std::optional<std::size_t> FirstNew(const std::bitset<N>& now, const std::bitset<N>& before) {
  const std::bitset<N> pressed = now & ~before;
  for (std::size_t i = 0; i < N; ++i)
    if (pressed[i]) return i;
  return std::nullopt;
}

const Log& FallbackLog() {
  static const Log log;
  return log;
}

}  // namespace

// What Input remembers between frames. axes[i] and buttons[i] belong to settings.axes[i] and
// settings.buttons[i]; both vectors get their size once, in the constructor.
struct Input::State {
  struct Axis {
    // The part the next frame's easing continues from; on a live frame it holds the keys alone,
    // without the analog sources.
    float eased = 0;
    float value = 0;
    float raw = 0;
  };
  struct Button {
    bool held = false;
    // Held at the frame before; a press or a release is a difference between the two.
    bool was = false;
  };

  InputSettings settings;
  // Not owned: the log must outlive this object.
  const Log* log;
  std::unique_ptr<InputBackend> backend = std::make_unique<InjectedInput>();
  DeviceSample sample;
  std::bitset<kKeyCount> keysBefore;
  std::bitset<static_cast<std::size_t>(PadButton::Count)> padButtonsBefore;
  std::array<float, kAnalogCount> analogFactors = FactorsOfOne();
  std::vector<Axis> axes;
  std::vector<Button> buttons;
  std::vector<Touch> touches;
  std::map<int, glm::vec2> fingers;    // down at the last frame, where they were
  std::vector<Finger> endingNextFrame;  // tapped within one frame: they began this frame
  glm::vec2 screen{1920, 1080};
  // Set by ReplayNextFrame and emptied by the next BeginFrame.
  std::optional<InputFrame> replayed;
  bool replayedThisFrame = false;
  float frameSeconds = 0;
  bool cursorVisible = true;
  bool cursorLocked = false;
  // The next sample's mouse motion began while the cursor was free.
  bool lockTakenSinceSample = false;
  // Mutable because the const readers note here which unknown names they have reported.
  mutable std::set<std::string, std::less<>> reported;

  // The sizes are read through `this->` because the parameter of the same name has already been
  // moved from; `settings` must therefore stay declared before the two vectors.
  State(const Log& log, InputSettings settings)
      : settings(std::move(settings)), log(&log), axes(this->settings.axes.size()),
        buttons(this->settings.buttons.size()) {}

  // A perSecond binding is a speed, so it is multiplied by the frame time; without it, a tilt of
  // 0.5 with scale 2 and factor 1.5 gives 1.5.
  float Analog(const AnalogBinding& binding, glm::vec2 left, glm::vec2 right, float seconds) const {
    float value = 0;
    switch (binding.source) {
      case Analog::LeftStickX: value = left.x; break;
      case Analog::LeftStickY: value = left.y; break;
      case Analog::RightStickX: value = right.x; break;
      case Analog::RightStickY: value = right.y; break;
      case Analog::MouseX: value = Finite(sample.mouseMotion.x); break;
      case Analog::MouseY: value = Finite(sample.mouseMotion.y); break;
    }
    return value * binding.scale * analogFactors[static_cast<std::size_t>(binding.source)] *
           (binding.perSecond ? seconds : 1);
  }

  void UpdateAxes(float seconds) {
    for (std::size_t i = 0; i < axes.size(); ++i)
      axes[i].eased = Eased(axes[i].eased, KeyTarget(settings.axes[i], sample), settings.axes[i], seconds);
    CombineAxes(seconds);
  }

  // The eased keys with the analog sources; again without easing when the sample changes mid-frame.
  void CombineAxes(float seconds) {
    const glm::vec2 left = WithDeadZone(sample.leftStick);
    const glm::vec2 right = WithDeadZone(sample.rightStick);
    for (std::size_t i = 0; i < axes.size(); ++i) {
      const AxisSetting& setting = settings.axes[i];
      float analog = 0;
      for (const AnalogBinding& binding : setting.analog)
        analog = Furthest(analog, Analog(binding, left, right, seconds));
      // An axis the back-end gives by name skips the easing but still competes: held at 0.2, it
      // does not override a key eased to 1.
      for (const auto& [name, value] : sample.axes)
        if (name == setting.name) analog = Furthest(analog, Finite(value));
      axes[i].value = Furthest(axes[i].eased, analog);
      // Raw uses the keys' target, so a key just pressed reads 1 here while `value` is still
      // climbing.
      axes[i].raw = Furthest(KeyTarget(setting, sample), analog);
    }
  }

  // Taking the mouse: what it moved while the cursor was free (this frame's sample, and the part of
  // the next one from before the lock) is never looking.
  void TakeLock() {
    // A replayed frame's readings are what the frame read once the lock was taken.
    if (replayedThisFrame) return;
    // The axes were already computed from this motion, so they are combined again once it is
    // zeroed; the eased keys do not advance a second time.
    sample.mouseMotion = glm::vec2(0);
    CombineAxes(frameSeconds);
    lockTakenSinceSample = true;
  }

  // Any one source holds the button, so letting go of a key while a pad button still holds it
  // gives no release.
  bool Held(const ButtonSetting& setting) const {
    bool held = std::find(sample.buttons.begin(), sample.buttons.end(), setting.name) != sample.buttons.end();
    for (Key key : setting.keys) held |= sample.key(key);
    for (PadButton button : setting.padButtons) held |= sample.padButton(button);
    return held;
  }

  void TakeReplayed(const InputFrame& frame) {
    for (std::size_t i = 0; i < axes.size(); ++i) {
      const AxisReading reading = i < frame.axes.size() ? frame.axes[i] : AxisReading{};
      // The easing takes over the replayed value, so a live frame after the replay continues from
      // there.
      axes[i] = {reading.value, reading.value, reading.raw};
    }
    // The new pair is built before it is assigned, so `was` receives the previous frame's `held`.
    // Presses and releases thus come out of a replay although a frame stores only what is held.
    for (std::size_t i = 0; i < buttons.size(); ++i)
      buttons[i] = {i < frame.buttons.size() && frame.buttons[i] != 0, buttons[i].held};
    touches = frame.touches;
    // Forgetting the live fingers makes one that is still down after the replay begin anew, rather
    // than move from an outdated position.
    fingers.clear();
    endingNextFrame.clear();
    screen = frame.screen;
  }

  // Run once per frame: a second run would copy `held` into `was` and lose the press or release.
  void UpdateButtons() {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      buttons[i].was = buttons[i].held;
      buttons[i].held = Held(settings.buttons[i]);
    }
  }

  // After a change of keys: what the new ones hold counts as held from before.
  void Rebound() {
    for (std::size_t i = 0; i < buttons.size(); ++i) buttons[i].was = buttons[i].held = Held(settings.buttons[i]);
  }

  template <class Choice>
  std::optional<ControlWay> Bind(std::span<const Choice> choices) {
    std::optional<ControlWay> clash = engine::Bind(settings, choices);
    // After a clash the buttons are not reread, so this frame's presses and releases stay
    // readable.
    if (!clash) Rebound();
    return clash;
  }

  // Compares the fingers down at the last frame with the sample and gives each touch its phase:
  // from (10, 10) to (13, 10) is Moved by (3, 0). Each matched finger is taken out of `fingers`,
  // so what is left at the end vanished without a lift.
  void UpdateTouches() {
    touches.clear();
    // Taps shown as Began at the last frame end now; the list is emptied before this frame's own
    // taps refill it.
    for (const Finger& finger : endingNextFrame)
      touches.push_back({finger.id, finger.position, {}, Touch::Phase::Ended});
    endingNextFrame.clear();
    std::map<int, glm::vec2> now;
    for (const Finger& finger : sample.fingers) {
      auto known = fingers.find(finger.id);
      if (const Finger* lift = FirstLift(finger.id); lift && known != fingers.end()) {
        // Lifted and put down again since the last frame: that touch ended, a new one begins.
        touches.push_back({finger.id, lift->position, lift->position - known->second, Touch::Phase::Ended});
        fingers.erase(known);
        known = fingers.end();
      }
      if (known == fingers.end()) {
        touches.push_back({finger.id, finger.position, {}, Touch::Phase::Began});
      } else {
        const glm::vec2 delta = finger.position - known->second;
        touches.push_back({finger.id, finger.position, delta,
                           delta == glm::vec2(0) ? Touch::Phase::Stationary : Touch::Phase::Moved});
        fingers.erase(known);
      }
      now[finger.id] = finger.position;
    }
    for (const Finger& finger : sample.lifted) {
      // This finger is down again and was handled above; its lift must not end the new touch.
      if (now.contains(finger.id)) continue;
      const auto known = fingers.find(finger.id);
      // The whole tap fell between two frames. Only Began is given now and Ended follows next
      // frame, so game code sees both phases.
      if (known == fingers.end()) {
        touches.push_back({finger.id, finger.position, {}, Touch::Phase::Began});
        endingNextFrame.push_back(finger);
      } else {
        touches.push_back({finger.id, finger.position, finger.position - known->second, Touch::Phase::Ended});
        fingers.erase(known);
      }
    }
    // A finger the back-end no longer reports has ended where it was last seen.
    for (const auto& [id, position] : fingers) touches.push_back({id, position, {}, Touch::Phase::Ended});
    fingers = std::move(now);
  }

  // The pointer leads into the sample and holds only until `lifted` changes.
  const Finger* FirstLift(int id) const {
    const auto lift = std::find_if(sample.lifted.begin(), sample.lifted.end(),
                                   [id](const Finger& finger) { return finger.id == id; });
    return lift == sample.lifted.end() ? nullptr : &*lift;
  }

  // Gives the first match, or -1. It reports nothing, which lets HasAxis and HasButton ask about a
  // name without logging an error.
  template <class Setting>
  static int IndexOf(const std::vector<Setting>& settings, std::string_view name) {
    for (std::size_t i = 0; i < settings.size(); ++i)
      if (settings[i].name == name) return static_cast<int>(i);
    return -1;
  }

  // Callers must check for -1 before the cast to size_t, which would turn it into a huge index.
  int AxisIndex(std::string_view name) const {
    const int index = IndexOf(settings.axes, name);
    if (index < 0) ReportUnknown("axis", name);
    return index;
  }

  int ButtonIndex(std::string_view name) const {
    const int index = IndexOf(settings.buttons, name);
    if (index < 0) ReportUnknown("button", name);
    return index;
  }

  void ReportUnknown(std::string_view what, std::string_view name) const {
    // The kind is part of the key, so a missing axis and a missing button of the same name are
    // each reported.
    const std::string key = std::string(what) + " " + std::string(name);
    if (!reported.insert(key).second) return;
    log->Error("input: there is no " + std::string(what) + " named \"" + std::string(name) + "\"; it reads as idle");
  }
};

Input::Input() : Input(FallbackLog()) {}

Input::Input(const Log& log, InputSettings settings) : state_(std::make_unique<State>(log, std::move(settings))) {}

Input::~Input() = default;

void Input::BeginFrame(float seconds) {
  // Negated so that NaN becomes 0 as well; easing then takes a step of 0 while buttons and touches
  // still update.
  if (!(seconds > 0) || !std::isfinite(seconds)) seconds = 0;
  // Copied before Clear wipes them, since KeyPressed and PadButtonPressed look for what is new
  // against these.
  state_->keysBefore = state_->sample.keys;
  state_->padButtonsBefore = state_->sample.padButtons;
  Clear(state_->sample);
  state_->frameSeconds = seconds;
  state_->replayedThisFrame = state_->replayed.has_value();
  // The back-end is not asked on a replayed frame. The sample stays cleared, so no key reads as
  // pressed and the focus does not read as lost; motion and lifts gathered by an InjectedInput
  // wait for the next live frame.
  if (state_->replayed) {
    state_->TakeReplayed(*state_->replayed);
    state_->replayed.reset();
    return;
  }
  state_->backend->Sample(state_->sample);
  // Dropped after sampling, which is what takes the motion from the back-end, and before
  // UpdateAxes can turn it into looking.
  if (state_->lockTakenSinceSample) state_->sample.mouseMotion = glm::vec2(0);
  state_->lockTakenSinceSample = false;
  state_->frameSeconds = seconds;
  state_->UpdateAxes(seconds);
  state_->UpdateButtons();
  state_->UpdateTouches();
  // A back-end that gives no usable size leaves the 0 set by Clear, and the last known size stays.
  const glm::vec2 screen = state_->sample.screen;
  if (screen.x >= 1 && screen.y >= 1 && std::isfinite(screen.x) && std::isfinite(screen.y)) state_->screen = screen;
}

void Input::SetBackend(std::unique_ptr<InputBackend> backend) {
  // Null brings a fresh InjectedInput, so there is always a back-end to call.
  state_->backend = backend ? std::move(backend) : std::make_unique<InjectedInput>();
  // The new back-end has not seen the earlier cursor calls, so it is told the current state.
  state_->backend->ApplyCursor(state_->cursorVisible, state_->cursorLocked);
}

InputBackend& Input::backend() { return *state_->backend; }

// Axes and buttons are stored by position without names, so a frame only fits settings listed in
// the same order.
InputFrame Input::reading() const {
  InputFrame frame;
  for (const State::Axis& axis : state_->axes) frame.axes.push_back({axis.value, axis.raw});
  for (const State::Button& button : state_->buttons) frame.buttons.push_back(button.held ? 1 : 0);
  frame.touches = state_->touches;
  frame.screen = state_->screen;
  return frame;
}

// A second call before the next frame replaces the first.
void Input::ReplayNextFrame(InputFrame frame) { state_->replayed = std::move(frame); }

float Input::GetAxis(std::string_view name) const {
  const int index = state_->AxisIndex(name);
  return index < 0 ? 0 : state_->axes[static_cast<std::size_t>(index)].value;
}

float Input::GetAxisRaw(std::string_view name) const {
  const int index = state_->AxisIndex(name);
  return index < 0 ? 0 : state_->axes[static_cast<std::size_t>(index)].raw;
}

bool Input::GetButton(std::string_view name) const {
  const int index = state_->ButtonIndex(name);
  return index >= 0 && state_->buttons[static_cast<std::size_t>(index)].held;
}

bool Input::GetButtonDown(std::string_view name) const {
  const int index = state_->ButtonIndex(name);
  if (index < 0) return false;
  const State::Button& button = state_->buttons[static_cast<std::size_t>(index)];
  return button.held && !button.was;
}

bool Input::GetButtonUp(std::string_view name) const {
  const int index = state_->ButtonIndex(name);
  if (index < 0) return false;
  const State::Button& button = state_->buttons[static_cast<std::size_t>(index)];
  return !button.held && button.was;
}

bool Input::HasAxis(std::string_view name) const { return State::IndexOf(state_->settings.axes, name) >= 0; }
bool Input::HasButton(std::string_view name) const { return State::IndexOf(state_->settings.buttons, name) >= 0; }

std::optional<ControlWay> Input::Bind(std::span<const KeyChoice> choices) { return state_->Bind(choices); }
std::optional<ControlWay> Input::Bind(std::span<const PadChoice> choices) { return state_->Bind(choices); }

const InputSettings& Input::settings() const { return state_->settings; }

std::optional<Key> Input::KeyPressed() const {
  const auto index = FirstNew(state_->sample.keys, state_->keysBefore);
  return index ? std::optional(static_cast<Key>(*index)) : std::nullopt;
}

std::optional<PadButton> Input::PadButtonPressed() const {
  const auto index = FirstNew(state_->sample.padButtons, state_->padButtonsBefore);
  return index ? std::optional(static_cast<PadButton>(*index)) : std::nullopt;
}

std::string Input::KeyName(Key key) const { return state_->backend->KeyName(key); }

void Input::SetAnalogFactor(Analog source, float factor) {
  // Felt when the axes are next combined, not at once; a factor that is not finite counts as 1,
  // which keeps NaN out of the readings.
  state_->analogFactors[static_cast<std::size_t>(source)] = std::isfinite(factor) ? factor : 1;
}

bool Input::focusLost() const { return state_->sample.focusLost; }

const std::vector<Touch>& Input::touches() const { return state_->touches; }

glm::vec2 Input::screenSize() const { return state_->screen; }

void Input::SetCursorVisible(bool visible) {
  state_->cursorVisible = visible;
  state_->backend->ApplyCursor(state_->cursorVisible, state_->cursorLocked);
}

void Input::SetCursorLocked(bool locked) {
  // Compared before the flag is updated: only going from free to locked drops motion, so repeating
  // the call while locked does not interrupt looking.
  if (locked && !state_->cursorLocked) state_->TakeLock();
  state_->cursorLocked = locked;
  state_->backend->ApplyCursor(state_->cursorVisible, state_->cursorLocked);
}

bool Input::cursorVisible() const { return state_->cursorVisible; }
bool Input::cursorLocked() const { return state_->cursorLocked; }

const Log& Input::log() const { return *state_->log; }

}  // namespace engine
