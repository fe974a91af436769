#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Label.h"

namespace murk {

// On a tall screen the menu shows one of its columns at a time, the one its tab row chose; a wide
// screen shows every column and no tab row. A page is the objects shown with its tab.
class MenuTabs : public engine::Cloneable<MenuTabs, engine::Behaviour> {
 public:
  MenuTabs() : Cloneable(engine::kNoHooks) {}

  struct Page {
    engine::Ref<engine::Label> tab;  // the tab's caption, which stands out while its page shows
    std::vector<engine::Ref<engine::SceneObject>> objects;
  };
  // Set up in the scene.
  std::vector<Page> pages;
  glm::vec4 chosen{1};
  glm::vec4 other{1};

  void OnStart() override { Show(0); }
  void Show(std::size_t page);
  std::size_t shown() const { return shown_; }

  std::string_view kind() const override { return "MenuTabs"; }
  void Describe(engine::StateWriter& out) const override { out.Field("shown", static_cast<int>(shown_)); }

 private:
  std::size_t shown_ = 0;
};

}  // namespace murk
