#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/LitScenery.h"
#include "engine/render/MeshData.h"

namespace engine {

// A mesh held by the GPU: a body's in the layout every scene shader reads, or scenery with its
// light baked in, in the packed layout the lit scenery shader reads.
class GpuMesh {
 public:
  explicit GpuMesh(const MeshData& mesh);
  explicit GpuMesh(const LitMesh& mesh);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  void Draw() const;

 private:
  // Makes the buffers and leaves the vertex array bound for the attributes.
  void Upload(const void* vertices, std::size_t bytes, const std::vector<std::uint32_t>& indices);

  unsigned vertexArray_ = 0;
  unsigned vertexBuffer_ = 0;
  unsigned indexBuffer_ = 0;
  int indexCount_ = 0;
};

}  // namespace engine
