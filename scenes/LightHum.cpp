/*
 * Places a looping sound source at each light of the level, all under one parent object, and picks
 * the clip by whether the light's flicker is above zero.
 */
#include "scenes/LightHum.h"

#include <string>

#include "content/sounds/GameSounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"

namespace murk {

void AddLightHum(engine::Scene& scene, const Level& level) {
  engine::SceneObject& hums = scene.Create("LightHum");
  for (std::size_t i = 0; i < level.lights.size(); ++i) {
    const Light& light = level.lights[i];
    // Numbered from one: the first light gets "Hum1".
    engine::SceneObject& place = scene.Create("Hum" + std::to_string(i + 1), &hums);
    place.SetLocalPosition(light.position);
    auto& hum = place.Add<engine::AudioSource>();
    hum.clip = GameSounds().Get(light.flicker > 0 ? "hum_flicker" : "hum");
    hum.loop = true;
    hum.playOnEnable = true;
    hum.volume = 0.2f;
    hum.nearDistance = 1;
    hum.farDistance = 7;
  }
}

}  // namespace murk
