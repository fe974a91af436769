#pragma once

namespace engine {
class Canvas;
class Scene;
}  // namespace engine

namespace murk {

// Draws the scene's live on-screen touch controls where their touches land (both in drawable
// pixels): each movement stick as a ring with its knob pushed by the stick's value, and each look
// pad as a faint ring at the middle of its area, brighter while a finger drags it. The control rig
// shows and hides them, so a stick or pad that is not live is not drawn.
void DrawTouchControls(const engine::Scene& scene, engine::Canvas& canvas);

}  // namespace murk
