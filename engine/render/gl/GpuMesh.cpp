/*
 * Copies a mesh's vertices and indices into GPU buffers once and draws them as indexed triangles.
 * Each constructor runs Upload first and then describes its vertex layout, which works because
 * Upload leaves the vertex array and vertex buffer bound. After that, Draw needs only the vertex
 * array.
 */
#include "engine/render/gl/GpuMesh.h"

#include "engine/render/gl/GlApi.h"

#include "engine/render/gl/VertexAttribute.h"

namespace engine {
namespace {

// Whole numbers read by the shader as 0..1 (or -1..1 when signed).
void ScaledAttribute(unsigned index, GLenum type, std::size_t offset) {
  // Normalised by the type's largest value: an unsigned byte of 51 reaches the shader as 51 / 255
  // = 0.2.
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, 4, type, GL_TRUE, sizeof(LitVertex), reinterpret_cast<const void*>(offset));
}

}  // namespace

void GpuMesh::Upload(const void* vertices, std::size_t bytes, const std::vector<std::uint32_t>& indices) {
  indexCount_ = static_cast<int>(indices.size());
  glGenVertexArrays(1, &vertexArray_);
  // Bound before the index buffer, because that binding is recorded in the vertex array; otherwise
  // Draw would find no indices.
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertices, GL_STATIC_DRAW);
  glGenBuffers(1, &indexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
}

GpuMesh::GpuMesh(const MeshData& mesh) {
  Upload(mesh.vertices.data(), mesh.vertices.size() * sizeof(Vertex), mesh.indices);
  const auto attribute = [](unsigned index, int size, std::size_t offset) {
    FloatAttribute(index, size, sizeof(Vertex), offset);
  };
  attribute(0, 3, offsetof(Vertex, position));
  attribute(1, 3, offsetof(Vertex, normal));
  attribute(2, 2, offsetof(Vertex, uv));
  attribute(3, 4, offsetof(Vertex, colour));
  // Unbound so that a later index buffer binding elsewhere cannot change this mesh.
  glBindVertexArray(0);
}

GpuMesh::GpuMesh(const LitMesh& mesh) {
  Upload(mesh.vertices.data(), mesh.vertices.size() * sizeof(LitVertex), mesh.indices);
  FloatAttribute(0, 3, sizeof(LitVertex), offsetof(LitVertex, position));
  ScaledAttribute(1, GL_BYTE, offsetof(LitVertex, normal));
  FloatAttribute(2, 2, sizeof(LitVertex), offsetof(LitVertex, uv));
  ScaledAttribute(3, GL_UNSIGNED_BYTE, offsetof(LitVertex, colour));
  ScaledAttribute(4, GL_UNSIGNED_SHORT, offsetof(LitVertex, weights));
  // An attribute holds at most four values, so the weights take two: the second starts 4 * 2 = 8
  // bytes after the first.
  ScaledAttribute(5, GL_UNSIGNED_SHORT, offsetof(LitVertex, weights) + 4 * sizeof(std::uint16_t));
  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void GpuMesh::Draw() const {
  glBindVertexArray(vertexArray_);
  // The null pointer is an offset of 0 into the mesh's own index buffer.
  glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
}

}  // namespace engine
