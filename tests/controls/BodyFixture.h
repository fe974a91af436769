#pragma once

#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "controls/FirstPersonController.h"
#include "controls/InputRouter.h"
#include "engine/input/InjectedInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "platform/Host.h"
#include "platform/MainThreadQueue.h"
#include "platform/Notifications.h"
#include "platform/desktop/DesktopApplication.h"
#include "platform/memory/MemoryPrefs.h"
#include "platform/portal/OfflinePortal.h"
#include "platform/vr/HeadlessVrDisplay.h"
#include "platform/web/OfflineWebClient.h"
#include "scenes/PlayerRig.h"
#include "support/EngineFixture.h"

namespace murk::testing {

// A Host in memory on the platform the test picks.
struct PlatformHost {
  explicit PlatformHost(PlatformKind platform)
      : app([](std::string_view) {}, platform, [](const std::string&) { return true; }) {}
  MainThreadQueue results;
  Notifications notifications;
  DesktopApplication app;
  MemoryPrefs prefs;
  OfflinePortal portal{notifications, results};
  OfflineWebClient web{results};
  HeadlessVrDisplay vr;
  Host host{app, prefs, portal, web, vr};
};

// The player built by the game's own rig on a floor whose top is at y = 0, with a wall whose face
// is the plane x = 3. Frames are 0.02 s long, one physics step each.
class BodyFixture : public EngineFixture {
 protected:
  static constexpr glm::vec3 kStanding{0, 0.9f, 0};
  static constexpr double kFrame = 0.02;

  ~BodyFixture() override { InputRouter::touchInputActive = false; }

  void UsePlatform(PlatformKind platform) { platformHost = std::make_unique<PlatformHost>(platform); }
  Host& host() { return platformHost->host; }

  // `tune` sees the body before its first frame.
  void BuildBody(glm::vec3 position = kStanding, std::function<void(FirstPersonController&)> tune = {}) {
    Load([&](engine::Scene& scene) {
      auto& physics = scene.system<engine::PhysicsWorld>();
      physics.AddStaticBox({0, -0.5f, 0}, {50, 0.5f, 50});
      physics.AddStaticBox({3.5f, 2, 0}, {0.5f, 2, 50});
      player = &BuildPlayer(scene, host(), position, 0);
      body = player->Get<FirstPersonController>();
      camera = player->Find("CameraRig/MainCamera")->Get<engine::Camera>();
      if (tune) tune(*body);
    });
  }

  void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
  engine::InjectedInput& input() { return static_cast<engine::InjectedInput&>(engine.input().backend()); }

  // Horizontal speed over `seconds` of walking as the input stands.
  float MeasuredSpeed(double seconds) {
    const glm::vec3 from = player->position();
    Seconds(seconds);
    const glm::vec3 moved = player->position() - from;
    return glm::length(glm::vec2(moved.x, moved.z)) / static_cast<float>(seconds);
  }

  std::unique_ptr<PlatformHost> platformHost = std::make_unique<PlatformHost>(PlatformKind::Desktop);
  engine::SceneObject* player = nullptr;
  FirstPersonController* body = nullptr;
  engine::Camera* camera = nullptr;
};

}  // namespace murk::testing
