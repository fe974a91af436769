#pragma once

#include "engine/render/PictureMaker.h"
#include "engine/render/RenderContent.h"

namespace murk {

// Everything the game draws, by the names its scenes use: the maze's surfaces ("wallpaper",
// "carpet", "ceiling_tiles", "light_panel"), the creature ("friend_tall", "friend_hunched", material
// "friend"), the exit ("exit_door", "exit_arch", material "exit"), the deaf mode's guide figure
// ("path_guide", material "guide"), the menu's floating dust ("dust_motes",
// material "dust") and the run's icons. The textures and icons are made ahead, on a thread of their
// own from the moment the content is made: make it early, before the window opens.
class VisualContent : public engine::RenderContent {
 public:
  VisualContent();
  std::optional<engine::MeshData> Mesh(std::string_view name) override;
  std::optional<engine::Material> MaterialNamed(std::string_view name) override;
  std::optional<engine::TextureData> Texture(std::string_view name) override;
  std::optional<engine::TextureData> Picture(std::string_view name) override;

 private:
  engine::PictureMaker pictures_;
};

}  // namespace murk
