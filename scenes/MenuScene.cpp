#include "scenes/MenuScene.h"

#include <glm/gtc/quaternion.hpp>

#include "content/sounds/GameSounds.h"
#include "controls/ComfortLook.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/PostEffect.h"
#include "engine/render/VisibleBody.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "frontend/BackdropDrift.h"
#include "frontend/Menu.h"
#include "frontend/Oxa_News.h"
#include "frontend/Wallpaper.h"
#include "platform/Host.h"
#include "scenes/LevelVisuals.h"
#include "scenes/MenuCanvas.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneAssets.h"

namespace murk {
namespace {

constexpr float kEyeHeight = 1.7f;

// Open cells side by side in one row (along x) or one column (along z), first to last.
struct Stretch {
  int line = 0;
  int first = 0;
  int last = -1;
  int length() const { return last - first + 1; }
};

Stretch LongestStretch(const LevelGrid& grid, bool alongRow) {
  Stretch best;
  const int lines = alongRow ? grid.rows : grid.columns;
  const int cells = alongRow ? grid.columns : grid.rows;
  for (int line = 0; line < lines; ++line) {
    int start = -1;
    for (int at = 0; at <= cells; ++at) {
      const bool open = at < cells && grid.IsOpen(alongRow ? CellIndex{at, line} : CellIndex{line, at});
      if (open && start < 0) start = at;
      if (open || start < 0) continue;
      if (at - start > best.length()) best = {line, start, at - 1};
      start = -1;
    }
  }
  return best;
}

float CentreOf(const LevelGrid& grid, int index) { return (static_cast<float>(index) + 0.5f) * grid.cellSize; }

glm::quat Heading(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

engine::SceneObject& AddPose(engine::Scene& scene, const char* name, glm::vec3 position, float yawDegrees) {
  engine::SceneObject& pose = scene.Create(name);
  pose.SetLocalPosition(position);
  pose.SetLocalRotation(Heading(yawDegrees));
  return pose;
}

}  // namespace

MenuDrift PlanMenuDrift(const Level& level) {
  const LevelGrid& grid = level.grid;
  const Stretch row = LongestStretch(grid, true);
  const Stretch column = LongestStretch(grid, false);
  const float eye = level.floorHeight + kEyeHeight;
  // The first leg runs west along the row and ends on its first cell, the second south down the
  // column and ends on its last cell.
  const glm::vec3 offset(kFirstLegEndX - CentreOf(grid, row.first), 0, kSecondLegEndZ - CentreOf(grid, column.last));
  return {.mazeOffset = offset,
          .pos1 = offset + glm::vec3(CentreOf(grid, row.last), eye, CentreOf(grid, row.line)),
          .pos2 = offset + glm::vec3(CentreOf(grid, column.line), eye, CentreOf(grid, column.first))};
}

// The news controller on an object of its own, apart from the panel it fills.
Oxa_News& AddNewsController(engine::Scene& scene, Host& host, const NewsSources& sources) {
  Oxa_News& news = scene.Create("News").Add<Oxa_News>(host);
  news.OxaNewsLink = sources.text;
  news.imageLink = sources.picture;
  news.newsHost = NewsHostOf(sources);
  news.devlogHost = sources.devlogHost;
  news.portalHost = sources.portalHost;
  news.LoadingPic = {"news_loading"};
  return news;
}

void BuildMenuScene(engine::Scene& scene, Host& host, const SceneAssets& assets, const LinkAddresses& links,
                    const NewsSources& news, std::shared_ptr<GameVisit> visit) {
  const Level level = LoadLevelOrFallback(assets, "main", scene.engine().log());
  const MenuDrift drift = PlanMenuDrift(level);
  AddMazeGeometry(scene, level, drift.mazeOffset);
  AddLevelVisuals(scene, level, drift.mazeOffset);
  scene.Create("Maze").SetLocalPosition(drift.mazeOffset);
  // Facing down each leg: west on the first, south on the second.
  engine::SceneObject& pos1 = AddPose(scene, "pos1", drift.pos1, 90);
  engine::SceneObject& pos2 = AddPose(scene, "pos2", drift.pos2, 180);

  auto& musicSource = scene.Create("musicSource").Add<engine::AudioSource>();
  musicSource.clip = GameSounds().Get("menu_music");
  musicSource.loop = true;
  musicSource.spatial = false;
  musicSource.group = engine::SoundGroup::Music;

  engine::SceneObject& backdrop = AddPose(scene, "Menu", drift.pos1, 90);
  backdrop.Add<engine::Camera>().isMain = true;
  Menu& menu = backdrop.Add<Menu>(host);
  menu.pos1 = pos1;
  menu.pos2 = pos2;
  menu.warning = {"warning"};
  menu.visit = std::move(visit);
  menu.musicSource = musicSource;
  engine::SceneObject& effectObject = scene.Create("effectObject", &backdrop);
  effectObject.Add<engine::PostEffect>();
  menu.effectObject = effectObject;
  scene.Create("ComfortLook").Add<ComfortLook>(host);

  // Motes of dust that ride the same drift around the camera.
  engine::SceneObject& dust = AddPose(scene, "Dust", drift.pos1, 90);
  dust.Add<engine::VisibleBody>(glm::vec3(3, 1.5f, 3), glm::vec3(0), "dust_motes", "dust");
  auto& wallpaper = dust.Add<Wallpaper>();
  wallpaper.pos1 = pos1;
  wallpaper.pos2 = pos2;

  // Before the menu's canvas, so that its dialogs and the portal's windows draw over it, shaded like
  // the rest of the menu.
  engine::SceneObject& loading = scene.Create("loadingPortal");
  engine::Label& busy = loading.Add<engine::Label>();
  busy.text = "Connecting to the portal...";
  busy.fontSize = 26;
  // Just below the account's controls.
  auto& place = loading.Add<engine::UiRect>(glm::vec2(0.5f, 1), glm::vec2(0.5f, 1), glm::vec2(0, -610), glm::vec2(400, 40));
  // On a tall screen, below the account column that shows alone (scenes/MenuCanvas.cpp).
  place.tall = engine::UiPlacement{place.anchorMin, place.anchorMax, place.pivot, {0, -596}, {500, 40}};
  loading.SetActive(false);
  menu.loadingPortal = loading;
  BuildMenuCanvas(scene, host, links, menu, AddNewsController(scene, host, news));
}

}  // namespace murk
