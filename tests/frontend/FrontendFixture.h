#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "frontend/LinkSettings.h"
#include "scenes/MenuScene.h"
#include "scenes/SceneAssets.h"
#include "support/EngineFixture.h"
#include "support/TestHost.h"

namespace murk::testing {

// An engine with the front end's scenes built from the game's own files, on a Host in memory whose
// application reports `platform` and records the addresses it was asked to open.
class FrontendFixture : public EngineFixture {
 protected:
  explicit FrontendFixture(PlatformKind platform = PlatformKind::Desktop)
      : app([this](std::string_view line) { base.log.emplace_back(line); }, platform,
            [this](const std::string& address) {
              opened.push_back(address);
              return true;
            }) {}

  engine::Scene& LoadMenu(const LinkAddresses& links = {}, const NewsSources& news = {}) {
    return Load([this, links, news](engine::Scene& scene) { BuildMenuScene(scene, host, assets, links, news, visit); },
                "Menu");
  }
  engine::SceneObject& Object(const std::string& path) {
    engine::SceneObject* found = engine.scenes().active()->Find(path);
    if (!found) throw std::runtime_error("no object " + path);
    return *found;
  }
  template <class T>
  T& Part(const std::string& path) {
    T* found = Object(path).Get<T>();
    if (!found) throw std::runtime_error("no such part on " + path);
    return *found;
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

  TestHost base;
  std::vector<std::string> opened;
  DesktopApplication app;
  Host host{app, base.prefs, base.portal, base.web, base.vr};
  SceneAssets assets{MURK_SOURCE_DIR};
  std::shared_ptr<GameVisit> visit = std::make_shared<GameVisit>();  // the game's, across its menus
};

}  // namespace murk::testing
