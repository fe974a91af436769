#pragma once

#include <memory>

namespace engine {

// Base of everything a handle may outlive: a handle to a Tracked thing reads empty once it is gone.
// Copying a Tracked thing gives the copy a life of its own.
class Tracked {
 public:
  Tracked() = default;
  Tracked(const Tracked&) : Tracked() {}
  Tracked& operator=(const Tracked&) { return *this; }
  virtual ~Tracked() { *life_ = nullptr; }

  const std::shared_ptr<Tracked*>& life() const { return life_; }

 private:
  std::shared_ptr<Tracked*> life_ = std::make_shared<Tracked*>(this);
};

// A handle that may be empty: empty when never set, cleared, or when its target has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : life_(target ? target->life() : nullptr) {}
  Ref(T& target) : life_(target.life()) {}
  template <class U>
    requires std::is_base_of_v<T, U>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return life_ && *life_ ? static_cast<T*>(*life_) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  void reset() { life_.reset(); }

 private:
  std::shared_ptr<Tracked*> life_;
};

}  // namespace engine
