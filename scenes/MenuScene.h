#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "frontend/GameVisit.h"
#include "frontend/LinkSettings.h"
#include "frontend/NewsSettings.h"

namespace engine {
class Scene;
}  // namespace engine

namespace murk {

struct Host;
struct Level;
struct SceneAssets;

// A menu link: its name in the link settings, its control's name and caption.
struct MenuLink {
  std::string_view setting;
  std::string_view control;
  std::string_view caption;
};
inline constexpr std::array<MenuLink, 3> kMenuLinks = {{{"website", "websiteLink", "Our website"},
                                                        {"moregames", "moreGamesLink", "More games"},
                                                        {"privacy", "privacyLink", "Privacy policy"}}};

// "Menu": the maze seen from the drifting backdrop camera (the object "Menu", with the controller),
// the drift poses pos1 and pos2, the music, the effects object, and the canvas "MenuCanvas" with
// the mode, difficulty, tutorial and settings controls, the statistics and news panels, the links
// and quit; and the news controller "News" (`Oxa_News`) downloading from `news`. Every menu of the
// game's visit is given the same `visit`.
// Objects are named after the controller's fields. The canvas's controls are in focus order.
void BuildMenuScene(engine::Scene& scene, Host& host, const SceneAssets& assets, const LinkAddresses& links,
                    const NewsSources& news, std::shared_ptr<GameVisit> visit);

// Where the menu puts the maze and the drift's two start poses (eye height), so that both legs run
// down the level's longest straight row and column and end where the drift ends its legs.
struct MenuDrift {
  glm::vec3 mazeOffset{0};
  glm::vec3 pos1{0};
  glm::vec3 pos2{0};
};
MenuDrift PlanMenuDrift(const Level& level);

}  // namespace murk
