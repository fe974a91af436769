#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/PictureMaker.h"
#include "engine/render/RenderContent.h"

namespace murk {

// Everything the game draws, by the names its scenes use: the maze's surfaces ("wallpaper",
// "carpet", "ceiling_tiles", "light_panel"), the creature ("friend_tall", "friend_hunched", material
// "friend"), the exit ("exit_door", "exit_arch", material "exit"), the deaf mode's guide figure
// ("path_guide", material "guide"), the menu's floating dust ("dust_motes",
// material "dust") and the run's icons. The textures and icons are made ahead, on a thread of their
// own from the moment the content is made: make it early, before the window opens. With a cache they
// are read from there when an earlier start of the same build kept them.
class VisualContent : public engine::RenderContent {
 public:
  explicit VisualContent(std::unique_ptr<engine::PictureCache> cache = nullptr);
  std::optional<engine::MeshData> Mesh(std::string_view name) override;
  std::optional<engine::Material> MaterialNamed(std::string_view name) override;
  std::optional<engine::TextureData> Texture(std::string_view name) override;
  std::optional<engine::TextureData> Picture(std::string_view name) override;
  // The picture cache's log lines since the last call.
  std::vector<std::string> TakeNotes() { return pictures_.TakeNotes(); }

 private:
  engine::PictureMaker pictures_;
};

}  // namespace murk
