#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "frontend/portal/PortalWindowStyle.h"

namespace engine {
class Button;
class Label;
class Scene;
class SceneObject;
class TextField;
}  // namespace engine

namespace murk {

// The pieces every portal window is made of, laid out on the 1920 x 1080 reference screen (which
// fits every screen from 4:3 to 21:9), positions from the top centre of the window's box.
class PortalWindowKit {
 public:
  PortalWindowKit(engine::Scene& scene, engine::SceneObject& box, const PortalWindowStyle& style)
      : scene_(scene), box_(box), style_(style) {}

  engine::SceneObject& box() const { return box_; }
  engine::Label& AddText(const std::string& name, const std::string& text, glm::vec2 at, glm::vec2 size,
                         int fontSize = 26, bool left = true);
  engine::Button& AddButton(const std::string& name, const std::string& caption, glm::vec2 at, glm::vec2 size,
                            std::function<void()> onClick);
  engine::TextField& AddField(const std::string& name, const std::string& placeholder, glm::vec2 at, glm::vec2 size);

 private:
  engine::Scene& scene_;
  engine::SceneObject& box_;
  const PortalWindowStyle& style_;
};

}  // namespace murk
