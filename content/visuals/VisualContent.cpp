#include "content/visuals/VisualContent.h"

#include "content/visuals/CreatureMeshes.h"
#include "content/visuals/DustMotes.h"
#include "content/visuals/ExitMeshes.h"
#include "content/visuals/HudPictures.h"
#include "content/visuals/SurfaceTextures.h"

namespace murk {

std::optional<engine::MeshData> VisualContent::Mesh(std::string_view name) {
  if (name == "friend_tall") return TallCreature();
  if (name == "friend_hunched") return HunchedCreature();
  if (name == "exit_door") return DoorwayExit();
  if (name == "exit_arch") return ArchExit();
  if (name == "dust_motes") return DustMotes();
  return std::nullopt;
}

std::optional<engine::Material> VisualContent::MaterialNamed(std::string_view name) {
  if (name == "wallpaper") return engine::Material{.texture = "wallpaper", .sheen = 0.04f};
  if (name == "carpet") return engine::Material{.texture = "carpet"};
  if (name == "ceiling_tiles") return engine::Material{.texture = "ceiling_tiles", .tint = glm::vec3(0.95f)};
  if (name == "light_panel") return engine::Material{.texture = "light_panel", .glow = 1, .glowStrength = 1.5f};
  // Pale enough to stand out of the dark, seen a little further through the fog than the walls.
  if (name == "friend")
    return engine::Material{.texture = "friend_skin", .tint = glm::vec3(0.95f, 0.96f, 1.0f), .glow = 0.22f,
                            .glowStrength = 0.75f, .sheen = 0.35f, .fogPierce = 0.45f};
  // Faint warm specks, caught by the light far off as near.
  if (name == "dust") return engine::Material{.tint = glm::vec3(0.9f, 0.85f, 0.7f), .glow = 1, .glowStrength = 0.3f, .fogPierce = 0.7f};
  if (name == "exit")
    return engine::Material{.texture = "exit_atlas",
                            .glowStrength = 1.6f,
                            .sheen = 0.1f,
                            .fogPierce = 0.6f,
                            .spill = engine::LightSpill{.offset = {0, 0.1f, 0}, .colour = {0.7f, 1.0f, 0.8f}, .intensity = 2.4f, .range = 7}};
  return std::nullopt;
}

std::optional<engine::TextureData> VisualContent::Texture(std::string_view name) {
  if (name == "wallpaper") return Wallpaper();
  if (name == "carpet") return Carpet();
  if (name == "ceiling_tiles") return CeilingTiles();
  if (name == "light_panel") return LightPanel();
  if (name == "friend_skin") return Skin();
  if (name == "exit_atlas") return ExitAtlas();
  return std::nullopt;
}

std::optional<engine::TextureData> VisualContent::Picture(std::string_view name) { return HudPicture(name); }

}  // namespace murk
