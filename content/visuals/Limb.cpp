/*
 * Joins two tubes into a limb, both sharing one radius at the joint so the taper runs on without a
 * step.
 */
#include "content/visuals/Limb.h"

#include "content/visuals/Blob.h"

namespace murk {

void Limb(engine::MeshBuilder& build, glm::vec3 from, glm::vec3 joint, glm::vec3 to, const LimbShape& shape) {
  const float middle = (shape.thick + shape.thin) / 2;
  build.Tube(from, joint, shape.thick, middle, shape.colour, shape.segments);
  // Slightly wider than the tubes, so the joint shows: 0.055 to 0.03 gives 0.0425 there and a ball
  // of 0.047.
  if (shape.rounded) build.Sphere(Blob(joint, glm::vec3(middle * 1.1f)), shape.colour, 5, 8);
  build.Tube(joint, to, middle, shape.thin, shape.colour, shape.segments);
}

}  // namespace murk
