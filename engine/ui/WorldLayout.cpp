/*
 * Maps between a world canvas's reference pixels and the world. CanvasPlacementOf climbs to the
 * nearest canvas and lays out rectangles on the way back; the other two functions take its result,
 * which holds plain pointers and so must not outlive the objects.
 */
#include "engine/ui/WorldLayout.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/WorldCanvas.h"

namespace engine {
namespace {

// On an 800 x 450 canvas at 800 pixels a metre, pixel (800, 225) is local (0.5, 0).
glm::vec2 PixelToLocal(const WorldCanvas& canvas, glm::vec2 pixel) {
  return (pixel - canvas.size * 0.5f) / canvas.pixelsPerMetre;
}

}  // namespace

std::optional<CanvasPlacement> CanvasPlacementOf(const SceneObject& object) {
  // A UiRect on the canvas object itself plays no part: the box is the canvas's whole size.
  if (const WorldCanvas* canvas = object.Get<WorldCanvas>())
    return CanvasPlacement{&object, canvas, {{0, 0}, canvas->size}};
  if (!object.parent()) return std::nullopt;
  std::optional<CanvasPlacement> placement = CanvasPlacementOf(*object.parent());
  if (placement)
    if (const UiRect* rect = object.Get<UiRect>()) placement->box = Place(*rect, placement->box, 1);
  return placement;
}

glm::vec3 CanvasPointInWorld(const CanvasPlacement& placement, glm::vec2 pixel) {
  const glm::vec2 local = PixelToLocal(*placement.canvas, pixel);
  return glm::vec3(placement.canvasObject->localToWorld() * glm::vec4(local, 0, 1));
}

std::optional<CanvasHit> RayOntoCanvas(const CanvasPlacement& placement, glm::vec3 origin, glm::vec3 direction) {
  const glm::mat4 toLocal = glm::inverse(placement.canvasObject->localToWorld());
  const glm::vec3 from = glm::vec3(toLocal * glm::vec4(origin, 1));
  // The w of 0 keeps the object's position out of a direction.
  const glm::vec3 along = glm::vec3(toLocal * glm::vec4(direction, 0));
  if (std::abs(along.z) < 1e-6f) return std::nullopt;
  const float t = -from.z / along.z;
  // Written as a negation so that a NaN distance is refused as well.
  if (!(t >= 0)) return std::nullopt;
  // The point is origin + t * direction in the world too, the mapping being affine.
  const glm::vec3 local = from + t * along;
  const WorldCanvas& canvas = *placement.canvas;
  return CanvasHit{glm::vec2(local) * canvas.pixelsPerMetre + canvas.size * 0.5f, t};
}

}  // namespace engine
