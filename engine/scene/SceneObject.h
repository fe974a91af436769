#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Tracked.h"
#include "engine/scene/Part.h"

namespace engine {

class Scene;

enum class Space { Self, World };

// A scene object: a name, a place in the hierarchy, a placement, an active flag and parts.
// Axes: +X right, +Y up, -Z forward.
class SceneObject : public Tracked {
 public:
  SceneObject(Scene& scene, std::string name, SceneObject* parent, bool isTemplate);
  ~SceneObject() override;
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return name_; }
  Scene& scene() const { return scene_; }
  SceneObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
  // Finds a descendant by name or by path ("CameraRig/MainCamera"); null when there is none.
  SceneObject* Find(std::string_view path) const;
  std::string Path() const;

  // Placement.
  glm::vec3 localPosition() const { return localPosition_; }
  glm::quat localRotation() const { return localRotation_; }
  void SetLocalPosition(glm::vec3 position) { localPosition_ = position; }
  void SetLocalRotation(glm::quat rotation) { localRotation_ = glm::normalize(rotation); }
  glm::vec3 position() const;
  glm::quat rotation() const;
  void SetPosition(glm::vec3 position);
  void SetRotation(glm::quat rotation);
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, -1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::mat4 localToWorld() const;
  // Moves by `offset`, read in the object's own axes (Self) or in world axes.
  void Translate(glm::vec3 offset, Space space = Space::Self);
  // Moves in the object's own frame: `forward` along its facing direction.
  void MoveInOwnFrame(float rightward, float upward, float forward);

  // Activity. Templates are never active in the hierarchy.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool isTemplate() const { return isTemplate_; }

  // Parts.
  template <class T, class... Args>
  T& Add(Args&&... args) {
    auto part = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *part;
    Attach(std::move(part));
    return added;
  }
  template <class T>
  T* Get() const {
    for (const auto& part : parts_)
      if (auto* found = dynamic_cast<T*>(part.get())) return found;
    return nullptr;
  }
  // This object's part of kind T, else the first in its descendants, depth first.
  template <class T>
  T* GetInChildren() const {
    if (T* own = Get<T>()) return own;
    for (const auto& child : children_)
      if (T* found = child->GetInChildren<T>()) return found;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Part>>& parts() const { return parts_; }
  void Attach(std::unique_ptr<Part> part);

  // Sends a message by name to this object's behaviours; false when none handled it.
  bool Send(std::string_view message);
  // Destroys this object at the end of the frame.
  void Destroy();

 private:
  friend class Scene;
  void AdoptChild(std::unique_ptr<SceneObject> child);
  std::unique_ptr<SceneObject> ReleaseChild(SceneObject& child);
  std::unique_ptr<Part> ReleasePart(Part& part);
  // Brings every part's liveness in line with the hierarchy, depth first.
  void RefreshLiveness();

  Scene& scene_;
  std::string name_;
  SceneObject* parent_;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Part>> parts_;
  glm::vec3 localPosition_{0};
  glm::quat localRotation_{1, 0, 0, 0};
  bool activeSelf_ = true;
  bool isTemplate_;
  bool doomed_ = false;  // destroyed at the end of this frame
};

}  // namespace engine
