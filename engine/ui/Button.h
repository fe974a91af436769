#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Part.h"

namespace engine {

// A button: a click calls its handlers in the order they were added. A button on an inactive object
// or a disabled one cannot be clicked.
class Button : public Cloneable<Button> {
 public:
  bool interactable = true;

  void OnClick(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }
  bool Click() {
    if (!live() || !interactable) return false;
    // A handler may load another scene or destroy this button: walk a copy.
    const auto handlers = handlers_;
    for (const auto& handler : handlers) handler();
    return true;
  }

  std::string_view kind() const override { return "Button"; }
  void Describe(StateWriter& out) const override { out.Field("interactable", interactable); }

 private:
  std::vector<std::function<void()>> handlers_;
};

}  // namespace engine
