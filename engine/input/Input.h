#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Tracked.h"
#include "engine/input/InputFrame.h"
#include "engine/input/InputSettings.h"
#include "engine/input/Rebinding.h"

namespace engine {

class InputBackend;
class Log;

// Named axes and buttons, touches and the mouse cursor, read by game code; one per engine.
// Values change only at the start of a frame (BeginFrame), so a whole frame reads the same input.
// Without a back-end of its own it reads an injected one (headless).
class Input : public Tracked {
 public:
  Input();
  // Unknown names are reported once each on `log`.
  explicit Input(const Log& log, InputSettings settings = DefaultInputSettings());
  ~Input() override;
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Samples the back-end; `seconds` is the real frame time, for the smoothing of keyboard axes.
  void BeginFrame(float seconds);
  void SetBackend(std::unique_ptr<InputBackend> backend);
  // What this frame reads, whole; and a frame to read in place of the next sample of the back-end
  // (a replay: readings beyond the settings' own are left out, missing ones read idle).
  InputFrame reading() const;
  void ReplayNextFrame(InputFrame frame);
  InputBackend& backend();

  // Axes: "Horizontal", "Vertical", "Mouse X", "Mouse Y". Keyboard axes ease in and out; raw reads do not.
  float GetAxis(std::string_view name) const;
  float GetAxisRaw(std::string_view name) const;
  // Buttons: "Run", "Pause", "Submit".
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;  // pressed this frame
  bool GetButtonUp(std::string_view name) const;    // released this frame
  bool HasAxis(std::string_view name) const;
  bool HasButton(std::string_view name) const;

  // The player's choice of keys and pad buttons (see Rebinding.h): all or nothing, taking effect at
  // once; a key held as it is bound counts as held from before, so it neither presses nor lets go.
  // On a clash the answer names the other control and nothing changes.
  std::optional<ControlWay> Bind(std::span<const KeyChoice> choices);
  std::optional<ControlWay> Bind(std::span<const PadChoice> choices);
  const InputSettings& settings() const;
  // The first key and pad button pressed this frame, whatever they work; for choosing one.
  std::optional<Key> KeyPressed() const;
  std::optional<PadButton> PadButtonPressed() const;
  std::string KeyName(Key key) const;

  // Multiplies what `source` gives every axis it feeds (1 as made): a look sensitivity of its own.
  void SetAnalogFactor(Analog source, float factor);

  // The window is away: without the focus or hidden, now or since the last frame (DeviceSample::focusLost).
  bool focusLost() const;

  const std::vector<Touch>& touches() const;
  // The size of the screen touches are measured on, pixels: the back-end's last known, else 1920 x 1080.
  glm::vec2 screenSize() const;

  void SetCursorVisible(bool visible);
  // Taking the lock drops the mouse motion gathered while the cursor was free: this frame's, and
  // the next sample's, which began before the lock.
  void SetCursorLocked(bool locked);
  bool cursorVisible() const;
  bool cursorLocked() const;

  // Where input faults are reported.
  const Log& log() const;

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace engine
