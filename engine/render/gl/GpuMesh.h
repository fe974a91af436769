#pragma once

#include "engine/render/MeshData.h"

namespace engine {

// A mesh held by the GPU, in the vertex layout every scene shader reads.
class GpuMesh {
 public:
  explicit GpuMesh(const MeshData& mesh);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  void Draw() const;

 private:
  unsigned vertexArray_ = 0;
  unsigned vertexBuffer_ = 0;
  unsigned indexBuffer_ = 0;
  int indexCount_ = 0;
};

}  // namespace engine
