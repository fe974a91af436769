#pragma once

namespace engine {
class SceneObject;
}

namespace murk {

// The menu backdrop's endless drift: from the first pose along world -x until x reaches the first
// leg's end, then from the second pose along world +z until z reaches the second leg's end, then
// back to the first pose. The ends are world coordinates of the menu scene; the scene places its
// maze and poses around them.
inline constexpr float kDriftSpeed = 0.5f;  // units a second of game time, on either leg
inline constexpr float kFirstLegEndX = -72;
inline constexpr float kSecondLegEndZ = -35;

// One frame of the drift of `self`. A leg's pose is taken in the frame the leg begins; a pose that
// is missing leaves the object where it is. The two flags are the caller's own.
void DriftBackdrop(engine::SceneObject& self, const engine::SceneObject* pos1, const engine::SceneObject* pos2,
                   bool& isitFirstAnimation, bool& posOK, float frameTime);

}  // namespace murk
