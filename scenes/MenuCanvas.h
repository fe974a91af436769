#pragma once

#include "frontend/LinkSettings.h"

namespace engine {
class Scene;
}  // namespace engine

namespace murk {

struct Host;
class Menu;
class Oxa_News;

// The menu's on-screen controls on the canvas "MenuCanvas", wired to `menu` and laid out on the
// reference screen: the title; on the left the mode and difficulty controls and the tutorial; on
// the right the settings (effects, music, touch input, look sensitivity, frame rate, quality), the
// statistics and erase controls; along the bottom the links and quit; the news control under the
// account column; and the statistics and news panels (`news`'s panel), hidden, over the middle. Objects are named after the controller's fields, and the hierarchy's
// order is the keyboard and gamepad focus order: down each column, then along the bottom.
void BuildMenuCanvas(engine::Scene& scene, Host& host, const LinkAddresses& links, Menu& menu, Oxa_News& news);

}  // namespace murk
