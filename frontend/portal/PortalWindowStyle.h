#pragma once

#include <functional>

#include <glm/glm.hpp>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace murk {

// How the portal's windows look: the game hands over its own colours and focus frame, so the
// windows are drawn like the rest of its screens.
struct PortalWindowStyle {
  glm::vec4 text{0.93f, 0.9f, 0.82f, 1};
  glm::vec4 dim{0.7f, 0.67f, 0.6f, 1};
  glm::vec4 accent{0.95f, 0.2f, 0.14f, 1};  // what is marked: the player's row, a problem
  glm::vec4 backing{0.03f, 0.03f, 0.03f, 0.97f};
  glm::vec4 rim{0.78f, 0.72f, 0.62f, 0.35f};
  // Adds the frame shown round a control while the keyboard or gamepad holds it.
  std::function<void(engine::Scene&, engine::SceneObject&)> addFocusRim;
  // In a scene worked by the gaze (a headset's): a panel standing in the world before the head,
  // for the window to stand on, or null elsewhere (the window is then on the screen); and how a
  // control on it is made one the gaze presses.
  std::function<engine::SceneObject*(engine::Scene&, const char* name)> standBeforeTheGaze;
  std::function<void(engine::Scene&, engine::SceneObject& control)> pressByGaze;
};

}  // namespace murk
