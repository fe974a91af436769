/*
 * Repaints every tab and resets `shownTall` on every page's objects in one pass, so an object
 * listed under two pages follows the later page alone.
 */
#include "frontend/MenuTabs.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"

namespace murk {

void MenuTabs::Show(std::size_t page) {
  if (page >= pages.size()) return;
  shown_ = page;
  for (std::size_t each = 0; each < pages.size(); ++each) {
    if (pages[each].tab) pages[each].tab->color = each == page ? chosen : other;
    for (const auto& object : pages[each].objects)
      if (engine::UiRect* rect = object ? object->Get<engine::UiRect>() : nullptr) rect->shownTall = each == page;
  }
}

}  // namespace murk
