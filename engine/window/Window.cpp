/*
 * Opens an SDL window with an OpenGL context and turns SDL's events into the engine's own. Open
 * fills Handles step by step, and its destructor undoes just the steps that were reached, so an
 * early return needs no cleanup of its own. Poll hands out one event per call until the queue is
 * empty, with pointer positions converted to drawable pixels. The other methods are short calls on
 * the same window, its context or SDL's global state.
 */
#include "engine/window/Window.h"

#include <SDL.h>
#include "engine/render/gl/GlApi.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The desktop asks for OpenGL 3.3 core; the browser offers WebGL 2, which is OpenGL ES 3.0.
#ifdef __EMSCRIPTEN__
constexpr SDL_GLprofile kContextProfile = SDL_GL_CONTEXT_PROFILE_ES;
constexpr int kContextMinorVersion = 0;
constexpr const char* kContextName = "WebGL 2";
#else
constexpr SDL_GLprofile kContextProfile = SDL_GL_CONTEXT_PROFILE_CORE;
constexpr int kContextMinorVersion = 3;
constexpr const char* kContextName = "OpenGL 3.3";
#endif

// Keycodes follow the keyboard layout, so A and V are the keys that carry those letters, wherever
// they sit. The keypad's Enter counts as Return.
WindowKey KeyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_BACKQUOTE: return WindowKey::Backquote;
    case SDLK_F11: return WindowKey::F11;
    case SDLK_F12: return WindowKey::F12;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return WindowKey::Return;
    case SDLK_ESCAPE: return WindowKey::Escape;
    case SDLK_BACKSPACE: return WindowKey::Backspace;
    case SDLK_TAB: return WindowKey::Tab;
    case SDLK_UP: return WindowKey::Up;
    case SDLK_DOWN: return WindowKey::Down;
    case SDLK_PAGEUP: return WindowKey::PageUp;
    case SDLK_PAGEDOWN: return WindowKey::PageDown;
    case SDLK_HOME: return WindowKey::Home;
    case SDLK_END: return WindowKey::End;
    case SDLK_a: return WindowKey::A;
    case SDLK_v: return WindowKey::V;
    default: return WindowKey::Other;
  }
}

}  // namespace

struct Window::Handles {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool videoReady = false;

  // Released in the reverse order of creation: the context belongs to the window, and the window
  // to the video subsystem.
  ~Handles() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (videoReady) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Window points (top-left origin) to drawable pixels (bottom-left origin).
  glm::vec2 ToDrawable(float x, float y) const {
    // A 1280x720 window with a 2560x1440 drawable scales by 2, so point (100, 20) becomes pixel
    // (200, 1400). The height in points is what flips y, before scaling. The starting values and
    // the max keep the divisions away from zero.
    int width = 1, height = 1, pixelsWide = 1, pixelsHigh = 1;
    SDL_GetWindowSize(window, &width, &height);
    SDL_GL_GetDrawableSize(window, &pixelsWide, &pixelsHigh);
    const float sx = static_cast<float>(pixelsWide) / static_cast<float>(std::max(width, 1));
    const float sy = static_cast<float>(pixelsHigh) / static_cast<float>(std::max(height, 1));
    return {x * sx, (static_cast<float>(height) - y) * sy};
  }
  // SDL gives finger positions as fractions of the window from the top left, so no window size is
  // needed: (0.25, 0.25) on a 2560x1440 drawable becomes (640, 1080).
  glm::vec2 FingerToDrawable(float x, float y) const {
    int pixelsWide = 1, pixelsHigh = 1;
    SDL_GL_GetDrawableSize(window, &pixelsWide, &pixelsHigh);
    return {x * static_cast<float>(pixelsWide), (1 - y) * static_cast<float>(pixelsHigh)};
  }
};

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, const Log& log) {
  auto handles = std::make_unique<Handles>();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log.Error(std::string("window: no video: ") + SDL_GetError());
    return nullptr;
  }
  // Set only after the subsystem has started, so that the destructor's quit matches a successful
  // init.
  handles->videoReady = true;
  // SDL falls back to drivers that draw where nobody sees; without a display there is no window.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "offscreen" || driver == "dummy") {
    log.Error("window: no display to open a window on (only SDL's " + driver + " video driver)");
    return nullptr;
  }
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kContextProfile);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kContextMinorVersion);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  // Desktop fullscreen covers the screen at the desktop's own resolution, without switching the
  // display mode.
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  handles->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     settings.width, settings.height, flags);
  if (!handles->window) {
    log.Error(std::string("window: cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  handles->context = SDL_GL_CreateContext(handles->window);
  if (!handles->context) {
    log.Error(std::string("window: no ") + kContextName + " context: " + SDL_GetError());
    return nullptr;
  }
  SDL_SetWindowMinimumSize(handles->window, 320, 240);
  // The constructor is private, so std::make_unique cannot reach it.
  return std::unique_ptr<Window>(new Window(std::move(handles)));
}

Window::Window(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}

// Defined here because unique_ptr needs the complete Handles type to delete it.
Window::~Window() = default;

bool Window::Poll(WindowEvent& out) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // Reset for each SDL event, so no text, key or flag from an earlier one stays in the caller's
    // object.
    out = WindowEvent();
    switch (event.type) {
      case SDL_QUIT:
        out.type = WindowEvent::Type::Quit;
        return true;
      case SDL_WINDOWEVENT:
        // Window events other than these three go on to the next SDL event: continue acts on the
        // while loop, so false still means that the queue is empty.
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) out.type = WindowEvent::Type::Resized;
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) out.type = WindowEvent::Type::FocusGained;
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out.type = WindowEvent::Type::FocusLost;
        else continue;
        return true;
      case SDL_KEYDOWN:
        out.type = WindowEvent::Type::KeyDown;
        out.key = KeyOf(event.key.keysym.sym);
        out.alt = (event.key.keysym.mod & KMOD_ALT) != 0;
        out.ctrl = (event.key.keysym.mod & KMOD_CTRL) != 0;
        out.repeat = event.key.repeat != 0;
        return true;
      case SDL_TEXTINPUT:
        out.type = WindowEvent::Type::Text;
        out.text = event.text.text;
        return true;
      case SDL_MOUSEMOTION:
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // SDL also reports fingers as a mouse; those come through the finger events.
        const bool motion = event.type == SDL_MOUSEMOTION;
        if ((motion ? event.motion.which : event.button.which) == SDL_TOUCH_MOUSEID) continue;
        // Other buttons are dropped both going down and coming up, so the downs and ups that come
        // out belong to the left one.
        if (!motion && event.button.button != SDL_BUTTON_LEFT) continue;
        out.type = motion ? WindowEvent::Type::PointerMove
                   : event.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Type::PointerDown
                                                       : WindowEvent::Type::PointerUp;
        // Motion and button events keep their positions in different members of SDL's union, so
        // each is read from its own.
        out.position = motion ? handles_->ToDrawable(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))
                              : handles_->ToDrawable(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        // SDL counts y downward, so a move of 5 down comes out as -5. Unlike the position, this is
        // not scaled to drawable pixels.
        if (motion) out.motion = {static_cast<float>(event.motion.xrel), -static_cast<float>(event.motion.yrel)};
        return true;
      }
      case SDL_MOUSEWHEEL:
        out.type = WindowEvent::Type::Wheel;
        // The precise value keeps fractions of a notch, which the whole-number field would lose.
        out.wheel = event.wheel.preciseY;
        return true;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION:
        out.type = event.type == SDL_FINGERDOWN ? WindowEvent::Type::PointerDown
                   : event.type == SDL_FINGERUP ? WindowEvent::Type::PointerUp
                                                : WindowEvent::Type::PointerMove;
        out.position = handles_->FingerToDrawable(event.tfinger.x, event.tfinger.y);
        out.touch = true;
        return true;
      default:
        continue;
    }
  }
  return false;
}

void Window::Swap() { SDL_GL_SwapWindow(handles_->window); }

glm::ivec2 Window::drawableSize() const {
  glm::ivec2 pixels(1);
  SDL_GL_GetDrawableSize(handles_->window, &pixels.x, &pixels.y);
  // At least 1 each way, so callers can divide by the size.
  return glm::max(pixels, glm::ivec2(1));
}

glm::ivec2 Window::size() const {
  glm::ivec2 points(1);
  SDL_GetWindowSize(handles_->window, &points.x, &points.y);
  return glm::max(points, glm::ivec2(1));
}

void Window::Resize(glm::ivec2 points) {
  // Fullscreen goes first, so that the new size applies to an ordinary window.
  SDL_SetWindowFullscreen(handles_->window, 0);
  SDL_SetWindowSize(handles_->window, std::max(points.x, 1), std::max(points.y, 1));
}

void Window::ToggleFullscreen() {
  SDL_SetWindowFullscreen(handles_->window, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Window::fullscreen() const {
  // Either kind of fullscreen counts, so the toggle leaves whichever one is on.
  return (SDL_GetWindowFlags(handles_->window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

int Window::refreshRate() const {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(handles_->window);
  // SDL reports a rate of 0 when the display does not state one, so that falls back to 60 just as
  // a failed query does.
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 60;
  return mode.refresh_rate;
}

// The swap interval belongs to the current OpenGL context, so this window's context must be
// current.
bool Window::SetVsync(bool on) { return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0; }

void Window::StartTextInput() { SDL_StartTextInput(); }

void Window::StopTextInput() { SDL_StopTextInput(); }

std::string Window::ClipboardText() const {
  char* held = SDL_GetClipboardText();
  // SDL allocates the text for the caller, so it is copied before being freed.
  std::string text = held ? held : "";
  SDL_free(held);
  return text;
}

std::string Window::contextName() const {
  // glGetString gives null on an error, such as having no current context, and a null must not
  // reach std::string.
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return std::string("OpenGL ") + (version ? version : "?") + " on " + (renderer ? renderer : "?");
}

}  // namespace engine
