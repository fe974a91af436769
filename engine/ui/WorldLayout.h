#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/ui/Layout.h"

namespace engine {

class SceneObject;
class WorldCanvas;

// Where an on-screen object inside a WorldCanvas lies: the canvas (its object, the nearest one at or
// above the object) and the object's box in the canvas's reference pixels, laid out as the painter
// lays out the screen (at a scale of 1).
struct CanvasPlacement {
  const SceneObject* canvasObject = nullptr;
  const WorldCanvas* canvas = nullptr;
  ScreenBox box;
};

// Empty when no object at or above `object` carries a WorldCanvas.
std::optional<CanvasPlacement> CanvasPlacementOf(const SceneObject& object);

// A point of the canvas, in its reference pixels, in the world.
glm::vec3 CanvasPointInWorld(const CanvasPlacement& placement, glm::vec2 pixel);

// Where a ray from `origin` along `direction` meets the canvas's plane, in its reference pixels,
// and how far along the ray (in units of `direction`); empty when it runs parallel to the plane or
// away from it. The plane is met from either side.
struct CanvasHit {
  glm::vec2 pixel{0};
  float distance = 0;
};
std::optional<CanvasHit> RayOntoCanvas(const CanvasPlacement& placement, glm::vec3 origin, glm::vec3 direction);

}  // namespace engine
