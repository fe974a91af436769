/*
 * Builds a scene's object trees, follows which behaviours are live, runs the frame phases over
 * them and frees what was doomed. Parts report changes through PartBecameLive and
 * PartStoppedBeingLive; a new behaviour waits in pendingStarts_ until RunStarts calls OnStart and
 * puts it in the hook lists that the phases walk. Destroy only queues, and ReapDestroyed does the
 * freeing, so it belongs after the phases, when nothing is walking the objects.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/Behaviour.h"
#include "engine/scene/EngineState.h"

namespace engine {

Scene::Scene(EngineState& engine, std::string name)
    : engine_(engine), name_(std::move(name)), routines_(engine.clock(), engine.log()) {}

Scene::~Scene() {
  // Unload: every live part hears that it is disabled while the whole scene still stands,
  // then routines end, then objects go, and the systems they used last.
  awake_ = false;
  // Indexed, because a disabled callback may create a root and make the vector reallocate.
  for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i]->RefreshLiveness();
  routines_.StopAll();
  roots_.clear();
  templates_.clear();
  systems_.clear();
}

SceneObject& Scene::Create(std::string name, SceneObject* parent) {
  // A child made under a template is a template too.
  auto object = std::make_unique<SceneObject>(*this, std::move(name), parent, parent && parent->isTemplate());
  SceneObject& created = *object;
  if (parent)
    parent->AdoptChild(std::move(object));
  else
    roots_.push_back(std::move(object));
  // Stays valid as the lists grow, since they hold pointers and not the objects themselves.
  return created;
}

SceneObject& Scene::CreateTemplate(std::string name) {
  templates_.push_back(std::make_unique<SceneObject>(*this, std::move(name), nullptr, true));
  return *templates_.back();
}

// Copies names, placement and active flags but no parts, and marks the copy as no template so that
// it can become active. Children keep their order, which Instantiate relies on.
std::unique_ptr<SceneObject> Scene::Copy(const SceneObject& source, SceneObject* parent) {
  auto copy = std::make_unique<SceneObject>(*this, source.name(), parent, false);
  copy->localPosition_ = source.localPosition_;
  copy->localRotation_ = source.localRotation_;
  copy->activeSelf_ = source.activeSelf_;
  for (const auto& child : source.children_) copy->children_.push_back(Copy(*child, copy.get()));
  return copy;
}

SceneObject& Scene::Instantiate(const SceneObject& source, glm::vec3 position, glm::quat rotation) {
  roots_.push_back(Copy(source, nullptr));
  SceneObject& instance = *roots_.back();
  // Replaces the placement copied from the source root; descendants keep their local offsets.
  instance.localPosition_ = position;
  instance.localRotation_ = glm::normalize(rotation);
  // Parts join once the whole tree stands, so their callbacks see a complete instance.
  std::function<void(const SceneObject&, SceneObject&)> copyParts = [&](const SceneObject& from, SceneObject& to) {
    for (const auto& part : from.parts_) to.Attach(part->Clone());
    // Both trees have the same shape, so equal indices pair a source child with its copy. A child
    // added by a callback goes to the end and shifts no pair.
    for (std::size_t i = 0; i < from.children_.size(); ++i) copyParts(*from.children_[i], *to.children_[i]);
  };
  copyParts(source, instance);
  return instance;
}

// Asking twice leaves two entries; ReapDestroyed skips the second once its target is gone.
void Scene::Destroy(SceneObject& object) { doomedObjects_.emplace_back(object); }
void Scene::Destroy(Part& part) { doomedParts_.emplace_back(part); }

SceneObject* Scene::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->name() != first) continue;
    if (slash == std::string_view::npos) return root.get();
    // When roots share a name the search goes on: for "Player/CameraRig", a first Player without a
    // CameraRig does not hide a second Player that has one.
    if (SceneObject* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void Scene::ForEachObject(const std::function<void(SceneObject&)>& visit) const {
  std::function<void(SceneObject&)> walk = [&](SceneObject& object) {
    visit(object);
    // Indexed with the size read anew each time, so a child added by the visitor is visited in
    // this same walk.
    for (std::size_t i = 0; i < object.children().size(); ++i) walk(*object.children()[i]);
  };
  for (std::size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i]);
}

void Scene::Awaken() {
  awake_ = true;
  for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i]->RefreshLiveness();
}

void Scene::PartBecameLive(Part& part) {
  auto* behaviour = dynamic_cast<Behaviour*>(&part);
  if (!behaviour) return;
  // Only a started behaviour goes straight back to its hooks; any other waits for RunStarts, so no
  // hook runs ahead of OnStart.
  if (behaviour->started_)
    JoinHookLists(*behaviour);
  else
    pendingStarts_.emplace_back(*behaviour);
}

void Scene::PartStoppedBeingLive(Part& part) {
  auto* behaviour = dynamic_cast<Behaviour*>(&part);
  if (!behaviour) return;
  if (behaviour->started_) LeaveHookLists(*behaviour);
  // A disabled behaviour keeps its routines; a deactivated or destroyed one loses them.
  if (!part.object().activeInHierarchy() || part.doomed_) routines_.StopAllOf(behaviour);
}

void Scene::JoinHookLists(Behaviour& behaviour) {
  if (behaviour.hooks() & kEveryFrame) everyFrame_.Add(&behaviour);
  if (behaviour.hooks() & kAfterFrame) afterFrame_.Add(&behaviour);
  if (behaviour.hooks() & kEveryPhysicsStep) everyPhysicsStep_.Add(&behaviour);
}

void Scene::LeaveHookLists(Behaviour& behaviour) {
  if (behaviour.hooks() & kEveryFrame) everyFrame_.Remove(&behaviour);
  if (behaviour.hooks() & kAfterFrame) afterFrame_.Remove(&behaviour);
  if (behaviour.hooks() & kEveryPhysicsStep) everyPhysicsStep_.Remove(&behaviour);
}

void Scene::RunStarts() {
  // Start-ups may make more behaviours live; they start in this same pass.
  for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
    Behaviour* behaviour = pendingStarts_[i].get();
    // Skips a behaviour that is gone or no longer live; becoming live again queues it anew. One
    // switched off and on before its start has two entries, and started_ stops the second.
    if (!behaviour || behaviour->started_ || !behaviour->live()) continue;
    behaviour->started_ = true;
    behaviour->OnStart();
    // OnStart may have disabled the behaviour, and then it must not join.
    if (behaviour->live()) JoinHookLists(*behaviour);
  }
  pendingStarts_.clear();
}

// Behaviours go first, so the systems simulate with what they set in this step.
void Scene::RunPhysicsStep(float seconds) {
  everyPhysicsStep_.ForEach([](Behaviour& behaviour) { behaviour.EveryPhysicsStep(); });
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->PhysicsStep(seconds);
}

void Scene::RunFrameSteps() {
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->BeforeFrameSteps();
  everyFrame_.ForEach([](Behaviour& behaviour) { behaviour.EveryFrame(); });
}

void Scene::RunAfterFrame() {
  afterFrame_.ForEach([](Behaviour& behaviour) { behaviour.AfterFrame(); });
}

void Scene::Remove(SceneObject& object) {
  if (object.parent_) {
    // The returned owner is dropped here, which frees the object and its whole subtree.
    object.parent_->ReleaseChild(object);
    return;
  }
  auto found = std::find_if(roots_.begin(), roots_.end(), [&](const auto& root) { return root.get() == &object; });
  if (found != roots_.end()) roots_.erase(found);
}

// Also reaches parts that were already disabled: they kept their routines and report no further
// change when their object goes.
void Scene::StopRoutinesBelow(SceneObject& object) {
  for (const auto& part : object.parts_) routines_.StopAllOf(part.get());
  for (const auto& child : object.children_) StopRoutinesBelow(*child);
}

void Scene::ReapDestroyed() {
  // Destroying may doom more (a disabled callback destroying something): loop until settled.
  while (!doomedParts_.empty() || !doomedObjects_.empty()) {
    // Takes the batch out first, since the callbacks below may append to the member lists; those
    // additions are handled in the next round.
    auto parts = std::move(doomedParts_);
    auto objects = std::move(doomedObjects_);
    doomedParts_.clear();
    doomedObjects_.clear();
    for (auto& doomed : parts) {
      Part* part = doomed.get();
      if (!part) continue;
      // Set before Refresh, so that PartStoppedBeingLive sees a destroyed part and not just a
      // disabled one.
      part->doomed_ = true;
      part->Refresh();
      routines_.StopAllOf(part);
      part->object().ReleasePart(*part);
    }
    for (auto& doomed : objects) {
      SceneObject* object = doomed.get();
      // Empty when an earlier entry took this one along: with a parent and then its child doomed,
      // freeing the parent frees the child.
      if (!object) continue;
      object->doomed_ = true;
      // Runs while the object is still in the tree, so disabled callbacks can reach its parent and
      // siblings.
      object->RefreshLiveness();
      StopRoutinesBelow(*object);
      Remove(*object);
    }
  }
}

}  // namespace engine
