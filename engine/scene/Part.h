#pragma once

#include <memory>

#include <string_view>

#include "engine/core/StateWriter.h"
#include "engine/core/Tracked.h"

namespace engine {

class SceneObject;
class Scene;

// Something attached to a scene object: an engine component (label, audio source, collider, ...) or
// a behaviour. A part is live while it is enabled and its object is active in the hierarchy of a loaded scene.
class Part : public Tracked {
 public:
  Part() = default;
  Part(const Part& other) : Tracked(other), enabled_(other.enabled_) {}
  ~Part() override = default;

  SceneObject& object() const { return *object_; }
  Scene& scene() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool live() const { return live_; }

  // A copy with the same settings, for templates. References it holds keep pointing where they point.
  virtual std::unique_ptr<Part> Clone() const = 0;

  // When enabled: each time the part becomes live. When disabled: each time it stops being live,
  // including when it is destroyed or its scene is unloaded.
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}

  // What the console's `state` shows of this part; parts with an empty kind are not shown.
  virtual std::string_view kind() const { return {}; }
  virtual void Describe(StateWriter& /*out*/) const {}

 private:
  friend class SceneObject;
  friend class Scene;
  // Called by the object when liveness may have changed.
  void Refresh();

  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool live_ = false;
  bool doomed_ = false;  // destroyed at the end of this frame
};

// Implements Clone for a part type through its copy constructor.
template <class Derived, class Base = Part>
class Cloneable : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Part> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace engine
