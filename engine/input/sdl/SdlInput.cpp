#include "engine/input/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <bitset>
#include <map>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

float AxisValue(SDL_GameController* pad, SDL_GameControllerAxis axis) {
  return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f, -1.0f, 1.0f);
}

// SDL's stick y grows downwards; ours grows upwards.
glm::vec2 StickOf(SDL_GameController* pad, SDL_GameControllerAxis x, SDL_GameControllerAxis y) {
  return {AxisValue(pad, x), -AxisValue(pad, y)};
}

glm::vec2 Furthest(glm::vec2 a, glm::vec2 b) { return glm::dot(b, b) > glm::dot(a, a) ? b : a; }

}  // namespace

struct SdlInput::Devices {
  bool padsReady = false;
  // Keys and pad buttons that went down since the last sample: one pressed and let go before it
  // is held in that sample, so a tap shorter than a frame still presses and then lets go.
  std::bitset<kKeyCount> keysDown;
  std::bitset<static_cast<std::size_t>(PadButton::Count)> padButtonsDown;
  // The window's state as its events left it: a run that starts while it is away pauses too.
  bool unfocused = false;
  bool hidden = false;
  bool awaySinceSample = false;
  bool lockRefusalReported = false;
  std::map<SDL_JoystickID, SDL_GameController*> pads;
  // SDL's finger ids are wide and per touch device; the game sees small ids of its own.
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingerIds;
  int nextFingerId = 0;

  void RefreshPads() {
    for (auto pad = pads.begin(); pad != pads.end();) {
      if (SDL_GameControllerGetAttached(pad->second)) {
        ++pad;
        continue;
      }
      SDL_GameControllerClose(pad->second);
      pad = pads.erase(pad);
    }
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
      if (!SDL_IsGameController(index) || pads.contains(SDL_JoystickGetDeviceInstanceID(index))) continue;
      if (SDL_GameController* pad = SDL_GameControllerOpen(index))
        pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
    }
  }

  // SDL calls it as each event is queued, whoever pumps the events.
  static int Watch(void* devices, SDL_Event* event) {
    static_cast<Devices*>(devices)->Note(*event);
    return 0;
  }

  void Note(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN && event.key.keysym.scancode >= 0 &&
        static_cast<std::size_t>(event.key.keysym.scancode) < kKeyCount)
      keysDown.set(static_cast<std::size_t>(event.key.keysym.scancode));
    else if (event.type == SDL_CONTROLLERBUTTONDOWN && event.cbutton.button < padButtonsDown.size())
      padButtonsDown.set(event.cbutton.button);
    else if (event.type == SDL_WINDOWEVENT)
      NoteWindow(event.window.event);
  }

  void NoteWindow(Uint8 change) {
    switch (change) {
      case SDL_WINDOWEVENT_FOCUS_LOST: unfocused = true; break;
      case SDL_WINDOWEVENT_FOCUS_GAINED: unfocused = false; break;
      case SDL_WINDOWEVENT_HIDDEN:
      case SDL_WINDOWEVENT_MINIMIZED: hidden = true; break;
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED: hidden = false; break;
      default: return;
    }
    awaySinceSample |= unfocused || hidden;
  }

  // What happened since the last sample that its state no longer shows.
  void TakeEvents(DeviceSample& sample) {
    sample.keys |= keysDown;
    sample.padButtons |= padButtonsDown;
    sample.focusLost = awaySinceSample || unfocused || hidden;
    keysDown.reset();
    padButtonsDown.reset();
    awaySinceSample = false;
  }

  void SamplePads(DeviceSample& sample) {
    RefreshPads();
    for (const auto& [id, pad] : pads) {
      sample.leftStick = Furthest(sample.leftStick, StickOf(pad, SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY));
      sample.rightStick =
          Furthest(sample.rightStick, StickOf(pad, SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY));
      // PadButton keeps SDL's order.
      for (std::size_t i = 0; i < static_cast<std::size_t>(PadButton::Count); ++i)
        if (SDL_GameControllerGetButton(pad, static_cast<SDL_GameControllerButton>(i))) sample.padButtons.set(i);
    }
  }

  void SampleFingers(DeviceSample& sample) {
    // The window being drawn, whether or not it has the focus; fingers are measured in its drawable
    // pixels, as everything drawn on it is.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (!window) window = SDL_GetMouseFocus() ? SDL_GetMouseFocus() : SDL_GetKeyboardFocus();
    int width = 0;
    int height = 0;
    if (window) SDL_GL_GetDrawableSize(window, &width, &height);
    sample.screen = {static_cast<float>(width), static_cast<float>(height)};
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> seen;
    for (int device = 0; device < SDL_GetNumTouchDevices(); ++device) {
      const SDL_TouchID touch = SDL_GetTouchDevice(device);
      for (int index = 0; index < SDL_GetNumTouchFingers(touch); ++index) {
        const SDL_Finger* finger = SDL_GetTouchFinger(touch, index);
        if (!finger) continue;
        const auto key = std::make_pair(touch, finger->id);
        const auto known = fingerIds.find(key);
        const int id = known != fingerIds.end() ? known->second : nextFingerId++;
        seen[key] = id;
        // SDL measures from the top left as fractions of the window.
        sample.fingers.push_back(
            {id, {finger->x * static_cast<float>(width), (1 - finger->y) * static_cast<float>(height)}});
      }
    }
    fingerIds = std::move(seen);
  }
};

SdlInput::SdlInput(const Log& log) : log_(log), devices_(std::make_unique<Devices>()) {
  devices_->padsReady = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) == 0;
  if (!devices_->padsReady) log_.Error(std::string("input: gamepads are unavailable: ") + SDL_GetError());
  if (devices_->padsReady) SDL_AddEventWatch(&Devices::Watch, devices_.get());
}

SdlInput::~SdlInput() {
  if (devices_->padsReady) SDL_DelEventWatch(&Devices::Watch, devices_.get());
  for (const auto& [id, pad] : devices_->pads) SDL_GameControllerClose(pad);
  if (devices_->padsReady) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

void SdlInput::Sample(DeviceSample& sample) {
  int keyCount = 0;
  const Uint8* keys = SDL_GetKeyboardState(&keyCount);
  // Key numbers are SDL's scancodes.
  for (std::size_t i = 0; i < std::min(kKeyCount, static_cast<std::size_t>(std::max(keyCount, 0))); ++i)
    if (keys[i]) sample.keys.set(i);
  int dx = 0;
  int dy = 0;
  SDL_GetRelativeMouseState(&dx, &dy);
  sample.mouseMotion = {static_cast<float>(dx), -static_cast<float>(dy)};
  if (devices_->padsReady) devices_->SamplePads(sample);
  devices_->TakeEvents(sample);
  devices_->SampleFingers(sample);
}

std::string SdlInput::KeyName(Key key) const {
  const SDL_Keycode code = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(key));
  const char* name = code != SDLK_UNKNOWN ? SDL_GetKeyName(code) : "";
  return name && *name ? std::string(name) : UsKeyName(key);
}

void SdlInput::ApplyCursor(bool visible, bool locked) {
  // Locking takes the mouse into relative motion, which hides the cursor as well.
  if (SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE) != 0 && locked && !devices_->lockRefusalReported) {
    devices_->lockRefusalReported = true;
    log_.Error(std::string("input: the mouse cannot be locked: ") + SDL_GetError());
  }
  SDL_ShowCursor(visible && !locked ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace engine
