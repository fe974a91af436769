/*
 * Enrols each camera with the scene's Visibility while it is enabled, writes its state out, and
 * picks the scene's main camera by walking the objects.
 */
#include "engine/render/Camera.h"

#include "engine/render/Visibility.h"
#include "engine/scene/Scene.h"

namespace engine {

void Camera::Describe(StateWriter& out) const {
  out.Field("fieldOfView", fieldOfView);
  out.Field("localPosition", object().localPosition());
  out.Field("main", isMain);
}

void Camera::OnEnabled() { scene().system<Visibility>().Add(*this); }

// Looks Visibility up without creating it, so a null result simply leaves nothing to remove.
void Camera::OnDisabled() {
  if (Visibility* visibility = scene().findSystem<Visibility>()) visibility->Remove(*this);
}

Camera* MainCamera(const Scene& scene) {
  Camera* first = nullptr;
  Camera* marked = nullptr;
  scene.ForEachObject([&](SceneObject& object) {
    // Once a marked camera is found, the remaining visits do nothing, so the first one marked
    // wins.
    if (marked) return;
    Camera* camera = object.Get<Camera>();
    if (!camera || !camera->live()) return;
    if (camera->isMain) marked = camera;
    if (!first) first = camera;
  });
  return marked ? marked : first;
}

}  // namespace engine
