#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace murk {

// The placement that turns MeshBuilder's unit sphere into an ellipsoid of `radii` around `centre`.
inline glm::mat4 Blob(glm::vec3 centre, glm::vec3 radii) {
  return glm::scale(glm::translate(glm::mat4(1), centre), radii);
}

}  // namespace murk
