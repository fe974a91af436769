#include "content/visuals/VisualContent.h"

#include "content/visuals/CreatureMeshes.h"
#include "content/visuals/DeathFaces.h"
#include "content/visuals/DustMotes.h"
#include "content/visuals/ExitMeshes.h"
#include "content/visuals/GuideMeshes.h"
#include "content/visuals/HudPictures.h"
#include "content/visuals/SurfaceTextures.h"

namespace murk {
namespace {

using Recipes = std::vector<std::pair<std::string, engine::PictureMaker::Recipe>>;

// Surface textures and screen pictures share the maker; their names are kept apart.
std::string SurfaceKey(std::string_view name) { return "surface:" + std::string(name); }
std::string ScreenKey(std::string_view name) { return "screen:" + std::string(name); }

// In the order they are first drawn: the maze around the menu, then what a run brings.
Recipes PictureRecipes() {
  Recipes recipes;
  const auto surface = [&](const char* name, engine::TextureData (*make)()) {
    recipes.emplace_back(SurfaceKey(name), [make] { return std::optional(make()); });
  };
  surface("wallpaper", Wallpaper);
  surface("carpet", Carpet);
  surface("ceiling_tiles", CeilingTiles);
  surface("light_panel", LightPanel);
  for (const char* name : {"warning", "news_loading", "eye_unseen", "eye_seen", "eye_exit", "gaze_fill"})
    recipes.emplace_back(ScreenKey(name), [name] { return HudPicture(name); });
  surface("friend_skin", Skin);
  surface("exit_atlas", ExitAtlas);
  for (const char* name : {"face_tall", "face_hunched"}) recipes.emplace_back(ScreenKey(name), [name] { return DeathFace(name); });
  return recipes;
}

}  // namespace

VisualContent::VisualContent(std::unique_ptr<engine::PictureCache> cache)
    : pictures_(PictureRecipes(), std::move(cache)) {}

std::optional<engine::MeshData> VisualContent::Mesh(std::string_view name) {
  if (name == "friend_tall") return TallCreature();
  if (name == "friend_hunched") return HunchedCreature();
  if (name == "exit_door") return DoorwayExit();
  if (name == "exit_arch") return ArchExit();
  if (name == "dust_motes") return DustMotes();
  if (name == "path_guide") return GuideFigure();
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
  // A pale, cold figure that the fog hardly hides, its lantern throwing a little light around it.
  if (name == "guide")
    return engine::Material{.tint = glm::vec3(0.9f, 0.97f, 1.0f),
                            .glow = 0.22f,
                            .glowStrength = 0.9f,
                            .sheen = 0.2f,
                            .fogPierce = 0.85f,
                            .spill = engine::LightSpill{.offset = kGuideLantern, .colour = {0.55f, 1.0f, 0.9f}, .intensity = 1.2f, .range = 3}};
  if (name == "exit")
    return engine::Material{.texture = "exit_atlas",
                            .glowStrength = 1.6f,
                            .sheen = 0.1f,
                            .fogPierce = 0.6f,
                            .spill = engine::LightSpill{.offset = {0, 0.1f, 0}, .colour = {0.7f, 1.0f, 0.8f}, .intensity = 2.4f, .range = 7}};
  return std::nullopt;
}

std::optional<engine::TextureData> VisualContent::Texture(std::string_view name) { return pictures_.Get(SurfaceKey(name)); }

std::optional<engine::TextureData> VisualContent::Picture(std::string_view name) { return pictures_.Get(ScreenKey(name)); }

}  // namespace murk
