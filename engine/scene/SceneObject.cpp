/*
 * Works out an object's world placement and activity by walking up its parents on each call, and
 * passes liveness changes down to its parts and children. Only local placement is stored, so
 * moving a parent moves its descendants with no update step. Children and parts are owned here,
 * while parent_ is a plain pointer back up.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name, SceneObject* parent, bool isTemplate)
    : scene_(scene), name_(std::move(name)), parent_(parent), isTemplate_(isTemplate) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (const auto& child : children_) {
    if (child->name() != first) continue;
    if (slash == std::string_view::npos) return child.get();
    if (SceneObject* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::string SceneObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

glm::mat4 SceneObject::localToWorld() const {
  glm::mat4 local = glm::mat4_cast(localRotation_);
  // GLM matrices are column-major, so column 3 holds the translation.
  local[3] = glm::vec4(localPosition_, 1);
  return parent_ ? parent_->localToWorld() * local : local;
}

glm::vec3 SceneObject::position() const {
  return parent_ ? glm::vec3(parent_->localToWorld() * glm::vec4(localPosition_, 1)) : localPosition_;
}

glm::quat SceneObject::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void SceneObject::SetPosition(glm::vec3 position) {
  // Undoes the parent's transform: under an unrotated parent at (10, 0, 0), a world position of
  // (12, 0, 0) is stored as (2, 0, 0).
  localPosition_ = parent_ ? glm::vec3(glm::inverse(parent_->localToWorld()) * glm::vec4(position, 1)) : position;
}

void SceneObject::SetRotation(glm::quat rotation) {
  // Normalised so that rounding does not build up over repeated turns.
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

void SceneObject::Translate(glm::vec3 offset, Space space) {
  SetPosition(position() + (space == Space::Self ? rotation() * offset : offset));
}

void SceneObject::MoveInOwnFrame(float rightward, float upward, float forwardward) {
  // Forward is -Z, so a forward move of 2 becomes z = -2.
  Translate(glm::vec3(rightward, upward, -forwardward), Space::Self);
}

bool SceneObject::activeInHierarchy() const {
  if (isTemplate_ || doomed_ || !activeSelf_) return false;
  return parent_ ? parent_->activeInHierarchy() : true;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshLiveness();
}

void SceneObject::RefreshLiveness() {
  // Indexed, because a callback run by Refresh may add parts or children.
  for (std::size_t i = 0; i < parts_.size(); ++i) parts_[i]->Refresh();
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshLiveness();
}

void SceneObject::Attach(std::unique_ptr<Part> part) {
  // Must be set before Refresh, whose callbacks may use object(). They can run before Add returns
  // to its caller.
  part->object_ = this;
  parts_.push_back(std::move(part));
  parts_.back()->Refresh();
}

bool SceneObject::Send(std::string_view message) {
  if (!activeInHierarchy()) return false;
  bool handled = false;
  // The call stands on the right of |=, so later behaviours still hear a message that an earlier
  // one handled.
  for (std::size_t i = 0; i < parts_.size(); ++i)
    if (auto* behaviour = dynamic_cast<Behaviour*>(parts_[i].get())) handled |= behaviour->OnMessage(message);
  return handled;
}

void SceneObject::Destroy() { scene_.Destroy(*this); }

void SceneObject::AdoptChild(std::unique_ptr<SceneObject> child) {
  child->parent_ = this;
  children_.push_back(std::move(child));
}

std::unique_ptr<SceneObject> SceneObject::ReleaseChild(SceneObject& child) {
  auto found = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
  if (found == children_.end()) return nullptr;
  // Ownership leaves the slot before the erase, so erasing destroys nothing; the child lives as
  // long as the caller keeps the result.
  std::unique_ptr<SceneObject> released = std::move(*found);
  children_.erase(found);
  return released;
}

std::unique_ptr<Part> SceneObject::ReleasePart(Part& part) {
  auto found = std::find_if(parts_.begin(), parts_.end(), [&](const auto& p) { return p.get() == &part; });
  if (found == parts_.end()) return nullptr;
  std::unique_ptr<Part> released = std::move(*found);
  parts_.erase(found);
  return released;
}

}  // namespace engine
