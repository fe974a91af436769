/*
 * Turns the main camera's view into a left and a right eye's view, and places a flat picture ahead
 * of the centre view. Both eyes are copies of the centre view, moved sideways, so they keep its
 * projection.
 */
#include "engine/render/EyeViews.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

// `view` moved `offset` metres along its own right.
RenderView Shifted(const RenderView& view, float offset, glm::ivec4 viewport) {
  RenderView shifted = view;
  // The view's rotation goes from world to eye; its transpose goes back, so column 0 is the
  // camera's right in the world.
  const glm::vec3 right = glm::transpose(glm::mat3(view.view))[0];
  shifted.view = glm::translate(glm::mat4(1), glm::vec3(-offset, 0, 0)) * view.view;
  shifted.eye = view.eye + right * offset;
  shifted.viewport = viewport;
  return shifted;
}

}  // namespace

std::optional<EyeViews> HeadsetViews(const Scene& scene, glm::ivec2 frame, float eyeDistance) {
  const int left = frame.x / 2;
  // The right half takes the remainder: a frame 101 wide splits into 50 and 51, leaving no column
  // undrawn.
  const glm::ivec4 leftHalf(0, 0, left, frame.y), rightHalf(left, 0, frame.x - left, frame.y);
  const std::optional<RenderView> centre = MainCameraView(scene, leftHalf);
  if (!centre) return std::nullopt;
  const float half = eyeDistance / 2;
  return EyeViews{*centre, {Shifted(*centre, -half, leftHalf), Shifted(*centre, half, rightHalf)}};
}

glm::mat4 HeadLockedPlacement(const RenderView& centre, float distance, float span, float aspect) {
  // projection[1][1] is 1 / tan(half the vertical field of view).
  const float height = 2 * distance / centre.projection[1][1] * span;
  return glm::inverse(centre.view) * glm::translate(glm::mat4(1), glm::vec3(0, 0, -distance)) *
         glm::scale(glm::mat4(1), glm::vec3(height * aspect, height, 1));
}

}  // namespace engine
