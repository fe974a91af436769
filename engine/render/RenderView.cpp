/*
 * Turns the main camera's placement and lens into the matrices for one drawn view.
 */
#include "engine/render/RenderView.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

namespace engine {

std::optional<RenderView> MainCameraView(const Scene& scene, glm::ivec4 viewport) {
  const Camera* camera = MainCamera(scene);
  if (!camera) return std::nullopt;
  const SceneObject& object = camera->object();
  // z and w are the viewport's width and height; a height of 0 counts as 1, so nothing divides by
  // zero.
  const float aspect = static_cast<float>(viewport.z) / static_cast<float>(std::max(viewport.w, 1));
  RenderView view;
  // The inverse of the camera's placement: the eye is moved to the origin, then its rotation
  // undone, for which the conjugate serves while the quaternion has unit length.
  view.view = glm::mat4_cast(glm::conjugate(object.rotation())) * glm::translate(glm::mat4(1), -object.position());
  view.projection = glm::perspective(glm::radians(std::clamp(camera->fieldOfView, 1.0f, 179.0f)), aspect,
                                     std::max(camera->nearClip, 0.01f), std::max(camera->farClip, 0.1f));
  view.eye = object.position();
  view.farClip = camera->farClip;
  view.viewport = viewport;
  return view;
}

}  // namespace engine
