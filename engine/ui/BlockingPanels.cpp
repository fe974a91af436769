/*
 * Visits every object, as ForEachObject cannot stop early, and keeps in one flag whether a live,
 * pointer-blocking Panel was met.
 */
#include "engine/ui/BlockingPanels.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Panel.h"

namespace engine {

bool AnyBlockingPanelShown(const Scene& scene) {
  bool shown = false;
  scene.ForEachObject([&shown](SceneObject& object) {
    const Panel* panel = object.Get<Panel>();
    shown = shown || (panel && panel->blocksPointer && panel->live());
  });
  return shown;
}

}  // namespace engine
