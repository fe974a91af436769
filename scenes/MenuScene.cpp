#include "scenes/MenuScene.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Visibility.h"
#include "engine/render/VisibleBody.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Gauge.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "frontend/BackdropDrift.h"
#include "frontend/Menu.h"
#include "frontend/Statistics.h"
#include "frontend/Wallpaper.h"
#include "platform/Application.h"
#include "platform/Host.h"
#include "scenes/SceneAssets.h"

namespace murk {
namespace {

constexpr float kEyeHeight = 1.7f;
constexpr const char* kQualityCaptions[] = {"Low", "Medium", "High"};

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

template <class Control>
Control& AddControl(engine::Scene& scene, engine::SceneObject& parent, std::string name, std::string caption) {
  engine::SceneObject& object = scene.Create(std::move(name), &parent);
  Control& control = object.Add<Control>();
  object.Add<engine::Label>().text = std::move(caption);
  return control;
}

void AddModeAndDifficulty(engine::Scene& scene, engine::SceneObject& canvas, engine::Ref<Menu> menu) {
  const char* modes[][2] = {{"normalMode", "Normal"}, {"deafMode", "Deaf"}, {"vrMode", "VR"}};
  for (int mode = 0; mode < 3; ++mode)
    AddButton(scene, canvas, modes[mode][0], modes[mode][1], [menu, mode] {
      if (menu) menu->SetGameMode(mode);
    });
  const char* difficulties[] = {"Easy", "Medium", "Hard", "Nightmare", "Free mode"};
  for (int difficulty = 1; difficulty <= 5; ++difficulty) {
    const std::string name = difficulty == 5 ? "freeMode" : "difficulty" + std::to_string(difficulty);
    AddButton(scene, canvas, name, difficulties[difficulty - 1], [menu, difficulty] {
      if (menu) menu->SetDiffcultyAndGO(difficulty);
    });
  }
  AddButton(scene, canvas, "tutorialButton", "Tutorial", [menu] {
    if (menu) menu->LoadTut();
  });
}

void AddSwitches(engine::Scene& scene, engine::SceneObject& canvas, Menu& menu) {
  const engine::Ref<Menu> handler(menu);
  auto& effects = AddControl<engine::Toggle>(scene, canvas, "effects", "Visual effects");
  effects.onChanged = [handler](bool) {
    if (handler) handler->EffectsSwap();
  };
  menu.effects = effects;
  auto& music = AddControl<engine::Toggle>(scene, canvas, "music", "Music");
  music.onChanged = [handler](bool) {
    if (handler) handler->MusicSwap();
  };
  menu.music = music;
  auto& touch = AddControl<engine::Toggle>(scene, canvas, "touchInputToggle", "Touch controls");
  touch.onChanged = [handler](bool) {
    if (handler) handler->TouchInputSwap();
  };
  touch.object().SetActive(false);  // shown by the web layout
  menu.touchInputToggle = touch;
  auto& sensitivity = AddControl<engine::Gauge>(scene, canvas, "sensitivity", "Look sensitivity");
  sensitivity.minValue = -1;
  sensitivity.maxValue = 3;
  sensitivity.value = 0;
  sensitivity.interactable = true;
  sensitivity.onChanged = [handler](float) {
    if (handler) handler->ChangeSensitivity();
  };
  menu.sensitivity = sensitivity;
}

void AddFrameRateAndQuality(engine::Scene& scene, engine::SceneObject& canvas, Host& host, Menu& menu) {
  const engine::Ref<Menu> handler(menu);
  menu.defaultFPSText = AddLabel(scene, canvas, "defaultFPSText", "FPS (Default:)");
  engine::SceneObject& field = scene.Create("customFPS", &canvas);
  auto& customFPS = field.Add<engine::TextField>();
  customFPS.onSubmit = [handler](const std::string&) {
    if (handler) handler->SetCustomFPS();
  };
  menu.customFPS = customFPS;
  // The field's placeholder is this label: it also carries the field's hints and refusals.
  menu.FPSPlaceholder = AddLabel(scene, field, "FPSPlaceholder", "Custom FPS");
  for (int level = 0; level < host.app.qualityLevelCount(); ++level) {
    const std::string caption = level < 3 ? kQualityCaptions[level] : "Level " + std::to_string(level);
    AddButton(scene, canvas, "quality" + std::to_string(level), caption, [handler, level] {
      if (handler) handler->SetQualityLevelTo(level);
    });
  }
}

// The panel is hidden until its control shows it; the erase control gives the panel's notice.
void AddStatisticsPanel(engine::Scene& scene, engine::SceneObject& canvas, Host& host, engine::Ref<Menu> menu) {
  engine::SceneObject& panel = scene.Create("statisticsPanel", &canvas);
  panel.SetActive(false);
  auto& statistics = panel.Add<Statistics>(host);
  statistics.stats = AddLabel(scene, panel, "stats", "", 20);
  const engine::Ref<engine::SceneObject> shown(panel);
  AddButton(scene, panel, "closeStatisticsButton", "Close", [shown] {
    if (shown) shown->SetActive(false);
  });
  const engine::Ref<Statistics> confirm(statistics);
  AddButton(scene, canvas, "eraseButton", "Erase all data", [menu, confirm] {
    if (menu) menu->ClearData();
    if (confirm) confirm->CheckStats();
  });
  AddButton(scene, canvas, "statisticsButton", "Statistics", [shown] {
    if (shown) shown->SetActive(true);
  });
}

void AddLinksAndQuit(engine::Scene& scene, engine::SceneObject& canvas, const LinkAddresses& links, Menu& menu) {
  const engine::Ref<Menu> handler(menu);
  for (const MenuLink& link : kMenuLinks) {
    const auto found = links.find(link.setting);
    const std::string address = found != links.end() ? found->second : "";
    engine::Button& button = AddButton(scene, canvas, std::string(link.control), std::string(link.caption),
                                       [handler, address] {
                                         if (handler) handler->LoadURL(address);
                                       });
    button.interactable = !address.empty();
  }
  AddButton(scene, canvas, "exitButton", "Quit", [handler] {
    if (handler) handler->Exit();
  });
  menu.exitButton = canvas.Find("exitButton");
}

void AddCanvas(engine::Scene& scene, Host& host, const LinkAddresses& links, Menu& menu) {
  engine::SceneObject& canvas = scene.Create("MenuCanvas");
  canvas.Add<engine::FocusNavigator>();
  AddModeAndDifficulty(scene, canvas, menu);
  AddSwitches(scene, canvas, menu);
  AddFrameRateAndQuality(scene, canvas, host, menu);
  AddStatisticsPanel(scene, canvas, host, menu);
  AddLinksAndQuit(scene, canvas, links, menu);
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

void AddMazeGeometry(engine::Scene& scene, const Level& level, glm::vec3 offset) {
  auto& physics = scene.system<engine::PhysicsWorld>();
  for (const Box& wall : level.walls) physics.AddStaticBox(wall.center + offset, wall.halfExtents);
  physics.AddStaticBox(level.floorSlab.center + offset, level.floorSlab.halfExtents);
  physics.AddStaticBox(level.ceilingSlab.center + offset, level.ceilingSlab.halfExtents);
  scene.system<engine::Visibility>();
}

engine::Label& AddLabel(engine::Scene& scene, engine::SceneObject& parent, std::string name, std::string text,
                        int fontSize) {
  engine::Label& label = scene.Create(std::move(name), &parent).Add<engine::Label>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  return label;
}

engine::Button& AddButton(engine::Scene& scene, engine::SceneObject& parent, std::string name, std::string caption,
                          std::function<void()> onClick) {
  engine::SceneObject& object = scene.Create(std::move(name), &parent);
  engine::Button& button = object.Add<engine::Button>();
  button.OnClick(std::move(onClick));
  object.Add<engine::Label>().text = std::move(caption);
  return button;
}

void BuildMenuScene(engine::Scene& scene, Host& host, const SceneAssets& assets, const LinkAddresses& links) {
  const Level level = LoadLevelOrFallback(assets, "main", scene.engine().log());
  const MenuDrift drift = PlanMenuDrift(level);
  AddMazeGeometry(scene, level, drift.mazeOffset);
  scene.Create("Maze").SetLocalPosition(drift.mazeOffset);
  // Facing down each leg: west on the first, south on the second.
  engine::SceneObject& pos1 = AddPose(scene, "pos1", drift.pos1, 90);
  engine::SceneObject& pos2 = AddPose(scene, "pos2", drift.pos2, 180);

  auto& musicSource = scene.Create("musicSource").Add<engine::AudioSource>();
  musicSource.clip = {"menu_music", 180};
  musicSource.loop = true;

  engine::SceneObject& backdrop = AddPose(scene, "Menu", drift.pos1, 90);
  backdrop.Add<engine::Camera>().isMain = true;
  Menu& menu = backdrop.Add<Menu>(host);
  menu.pos1 = pos1;
  menu.pos2 = pos2;
  menu.warning = {"warning"};
  menu.musicSource = musicSource;
  menu.effectObject = scene.Create("effectObject", &backdrop);

  // Motes of dust that ride the same drift around the camera.
  engine::SceneObject& dust = AddPose(scene, "Dust", drift.pos1, 90);
  dust.Add<engine::VisibleBody>(glm::vec3(3, 1.5f, 3), glm::vec3(0), "dust_motes", "dust");
  auto& wallpaper = dust.Add<Wallpaper>();
  wallpaper.pos1 = pos1;
  wallpaper.pos2 = pos2;

  AddCanvas(scene, host, links, menu);
  engine::SceneObject& loading = scene.Create("loadingPortal");
  loading.Add<engine::Label>().text = "Connecting...";
  loading.SetActive(false);
  menu.loadingPortal = loading;
}

}  // namespace murk
