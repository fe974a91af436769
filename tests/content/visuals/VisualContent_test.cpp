#include <set>
#include <string>

#include <gtest/gtest.h>

#include "content/visuals/HudPictures.h"
#include "content/visuals/SurfaceTextures.h"
#include "content/visuals/VisualContent.h"
#include "engine/render/Scenery.h"
#include "engine/render/VisibleBody.h"
#include "engine/scene/Scene.h"
#include "support/GameHarness.h"

namespace {

// Every mesh and material a scene's bodies and scenery name, with the textures those materials use.
struct NamedAssets {
  std::set<std::string> meshes, materials;

  void Collect(const engine::Scene& scene) {
    scene.ForEachObject([this](engine::SceneObject& object) {
      for (const auto& part : object.parts()) {
        if (const auto* body = dynamic_cast<const engine::VisibleBody*>(part.get())) {
          if (!body->mesh.empty()) meshes.insert(body->mesh);
          if (!body->material.empty()) materials.insert(body->material);
        }
        if (auto* scenery = dynamic_cast<engine::Scenery*>(part.get())) {
          scenery->MakeChunks();
          for (const engine::SceneryChunk& chunk : scenery->chunks)
            for (const engine::ScenerySurface& surface : chunk.surfaces) materials.insert(surface.material);
          if (!scenery->lightPanelMaterial.empty()) materials.insert(scenery->lightPanelMaterial);
        }
      }
    });
  }
};

// A name the content does not know is drawn as a white box: every scene's, creature included, must be known.
TEST(VisualContentTest, EveryMeshAndMaterialTheScenesNameIsMade) {
  murk::testing::GameHarness game;
  NamedAssets named;
  for (const char* scene : {"scene Menu", "scene Tutorial", "scene DeafTutorial", "scene VR Setup", "scene Deaf", "scene Main"}) {
    game.Run({"prefs set Intro 1 int", scene, "frames 2"});
    named.Collect(*game.game().engine().scenes().active());
  }
  game.Run({"spawn point", "frames 2"});
  named.Collect(*game.game().engine().scenes().active());
  EXPECT_TRUE(named.meshes.contains("dust_motes"));
  EXPECT_TRUE(named.meshes.contains("path_guide"));
  EXPECT_TRUE(named.materials.contains("friend")) << "the creature was spawned and collected";

  murk::VisualContent content;
  for (const std::string& mesh : named.meshes) {
    const auto made = content.Mesh(mesh);
    EXPECT_TRUE(made && !made->empty()) << mesh;
  }
  for (const std::string& name : named.materials) {
    const auto material = content.MaterialNamed(name);
    ASSERT_TRUE(material) << name;
    if (!material->texture.empty()) {
      EXPECT_TRUE(content.Texture(material->texture)) << material->texture;
    }
  }
}

// The content's pictures are made ahead on its own thread: each name must still bring its own
// picture, whether it was ready when asked for or not, and again when asked a second time.
TEST(VisualContentTest, EachTextureAndIconIsTheOneItsNameMakes) {
  using Make = std::function<std::optional<engine::TextureData>()>;
  const auto surface = [](engine::TextureData (*make)()) { return Make([make] { return std::optional(make()); }); };
  const std::pair<const char*, Make> textures[] = {
      {"wallpaper", surface(murk::Wallpaper)}, {"carpet", surface(murk::Carpet)},
      {"ceiling_tiles", surface(murk::CeilingTiles)}, {"light_panel", surface(murk::LightPanel)},
      {"friend_skin", surface(murk::Skin)}, {"exit_atlas", surface(murk::ExitAtlas)}};
  murk::VisualContent content;
  for (int round = 0; round < 2; ++round)
    for (const auto& [name, make] : textures) {
      const auto made = content.Texture(name);
      ASSERT_TRUE(made) << name;
      EXPECT_EQ(made->rgba, make()->rgba) << name << ", round " << round;
    }
  for (const char* icon : {"eye_exit", "warning", "eye_seen", "eye_unseen"}) {
    const auto made = content.Picture(icon);
    ASSERT_TRUE(made) << icon;
    EXPECT_EQ(made->rgba, murk::HudPicture(icon)->rgba) << icon;
  }
  EXPECT_FALSE(content.Texture("warning")) << "an icon is no surface texture";
  EXPECT_FALSE(content.Picture("wallpaper")) << "a surface texture is no icon";
}

}  // namespace
