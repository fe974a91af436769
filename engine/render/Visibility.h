#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

class Camera;
class PhysicsWorld;
class Scene;
class SceneObject;
class VisibleBody;

// The culling of one scene, on the CPU so a headless run sees what a window would: once a frame,
// after the physics steps, every visible body is tested against every live camera. A body is seen
// when its box reaches into the camera's view (the near plane pushed back to the eye, so a body
// closer than nearClip still counts) and some line from the eye to a sample of the box is not cut by
// an occluder. Without a physics world there is nothing to hide behind. Created with
// `scene.system<Visibility>()`; the first enabled body creates it.
class Visibility : public SceneSystem {
 public:
  explicit Visibility(Scene& scene) : scene_(scene) {}

  // Static geometry and solid colliders on these layers hide what is behind them (by default the
  // level's walls); a body's own colliders never hide it.
  LayerMask occluders = LayerBit(0);

  // The culling pass.
  void BeforeFrameSteps() override;

  // Used by the body parts and the cameras while they are live.
  void Add(VisibleBody& body);
  void Remove(VisibleBody& body);
  void Add(Camera& camera);
  void Remove(Camera& camera);

  // A body's box placed in the world: its centre and its three half-extent vectors.
  struct Box {
    glm::vec3 centre;
    glm::vec3 axes[3];
  };
  // A live camera, ready for testing.
  struct View {
    glm::vec3 eye;
    glm::mat3 toView;  // world directions into the camera's axes (looking along -Z)
    float tanX;
    float tanY;
    float farClip;
  };

 private:
  void GatherViews();
  bool SeenByAny(VisibleBody& body, const PhysicsWorld* physics);
  bool InSight(VisibleBody& body, const Box& box, const View& view, const PhysicsWorld& physics) const;
  void ReportBadPlacement(const SceneObject& object, const char* what);

  Scene& scene_;
  std::vector<VisibleBody*> bodies_;
  std::vector<Camera*> cameras_;
  std::vector<View> views_;  // kept between passes so a pass allocates nothing
  bool reportedBadPlacement_ = false;
};

}  // namespace engine
