#pragma once

#include "engine/scene/Scene.h"
#include "platform/Host.h"

namespace murk {

class Captions;

// The run's captions over `hud`: an object "captions" with the marks of the captions shown at once.
Captions& AddCaptionMarks(engine::Scene& scene, engine::SceneObject& hud, Host& host);

}  // namespace murk
