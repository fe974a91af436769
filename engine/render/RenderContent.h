#pragma once

#include <optional>
#include <string_view>

#include "engine/assets/TextureData.h"
#include "engine/render/Material.h"
#include "engine/render/MeshData.h"

namespace engine {

// Where the renderer gets what it draws by name: the game supplies meshes, materials, surface
// textures and on-screen pictures, made however it likes. Each name is asked for once and kept.
class RenderContent {
 public:
  virtual ~RenderContent() = default;
  virtual std::optional<MeshData> Mesh(std::string_view name) = 0;
  virtual std::optional<Material> MaterialNamed(std::string_view name) = 0;
  virtual std::optional<TextureData> Texture(std::string_view name) = 0;
  // A picture for the screen (icons, gauges); clamped at its edges.
  virtual std::optional<TextureData> Picture(std::string_view name) = 0;
};

}  // namespace engine
