/*
 * Takes six planes out of a view-projection matrix, their normals pointing inward, and rejects
 * shapes that lie wholly behind one of them.
 */
#include "engine/render/Frustum.h"

namespace engine {

Frustum::Frustum(const glm::mat4& viewProjection) {
  // glm stores columns; after transposing, m[i] is row i, and clip x >= -w reads as row 3 + row 0
  // >= 0.
  const glm::mat4 m = glm::transpose(viewProjection);
  planes_[0] = m[3] + m[0];
  planes_[1] = m[3] - m[0];
  planes_[2] = m[3] + m[1];
  planes_[3] = m[3] - m[1];
  planes_[4] = m[3] + m[2];
  planes_[5] = m[3] - m[2];
  // Unit normals make the plane equation a distance, which the sphere test compares with a radius.
  for (glm::vec4& plane : planes_) plane /= glm::length(glm::vec3(plane));
}

bool Frustum::Touches(const Bounds& box) const {
  for (const glm::vec4& plane : planes_) {
    // The box corner furthest along the plane's normal.
    const glm::vec3 far(plane.x > 0 ? box.max.x : box.min.x, plane.y > 0 ? box.max.y : box.min.y,
                        plane.z > 0 ? box.max.z : box.min.z);
    if (glm::dot(glm::vec3(plane), far) + plane.w < 0) return false;
  }
  // A box outside the frustum but behind no single plane still passes.
  return true;
}

bool Frustum::Touches(glm::vec3 centre, float radius) const {
  for (const glm::vec4& plane : planes_)
    if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
  return true;
}

}  // namespace engine
