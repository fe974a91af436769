#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Tracked.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/BehaviourList.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

class EngineState;
class Behaviour;

// One loaded scene: its objects, its templates, its routines and its systems. Unloading it (destroying
// it) disables every live part, ends every routine and frees every object.
class Scene {
 public:
  Scene(EngineState& engine, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  EngineState& engine() const { return engine_; }
  RoutineScheduler& routines() { return routines_; }

  SceneObject& Create(std::string name, SceneObject* parent = nullptr);
  // A template: an object tree held aside, never live, copied by Instantiate.
  SceneObject& CreateTemplate(std::string name);
  // A copy of the template's tree with its parts and their settings, placed in the world.
  SceneObject& Instantiate(const SceneObject& source, glm::vec3 position, glm::quat rotation);
  // Deferred to the end of the frame; the object stays usable until then.
  void Destroy(SceneObject& object);
  void Destroy(Part& part);

  // A root object by name, or a path from a root ("Player/CameraRig"); null when there is none.
  SceneObject* Find(std::string_view path) const;
  const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
  // Every object of the scene (not templates), parents before children.
  void ForEachObject(const std::function<void(SceneObject&)>& visit) const;

  template <class T>
  T& system() {
    for (auto& [type, system] : systems_)
      if (type == typeid(T)) return static_cast<T&>(*system);
    systems_.emplace_back(typeid(T), std::make_unique<T>(*this));
    return static_cast<T&>(*systems_.back().second);
  }
  template <class T>
  T* findSystem() const {
    for (auto& [type, system] : systems_)
      if (type == typeid(T)) return static_cast<T*>(system.get());
    return nullptr;
  }

  // Called once the scene's builder is done: the scene comes alive and its live parts are enabled.
  void Awaken();
  bool awake() const { return awake_; }

  // The frame phases, in the engine's frame order.
  void RunStarts();
  void RunPhysicsStep(float seconds);
  void RunFrameSteps();
  void RunRoutines() { routines_.ResumeDue(); }
  void RunAfterFrame();
  void RunFrameEnd() { routines_.ResumeFrameEnd(); }
  void ReapDestroyed();

 private:
  friend class Part;
  void PartBecameLive(Part& part);
  void PartStoppedBeingLive(Part& part);
  void JoinHookLists(Behaviour& behaviour);
  void LeaveHookLists(Behaviour& behaviour);
  std::unique_ptr<SceneObject> Copy(const SceneObject& source, SceneObject* parent);
  void Remove(SceneObject& object);
  void StopRoutinesBelow(SceneObject& object);

  EngineState& engine_;
  std::string name_;
  RoutineScheduler routines_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<std::unique_ptr<SceneObject>> templates_;
  std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> systems_;
  std::vector<Ref<Behaviour>> pendingStarts_;
  BehaviourList everyFrame_;
  BehaviourList afterFrame_;
  BehaviourList everyPhysicsStep_;
  std::vector<Ref<SceneObject>> doomedObjects_;
  std::vector<Ref<Part>> doomedParts_;
  bool awake_ = false;
};

}  // namespace engine
