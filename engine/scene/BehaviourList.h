#pragma once

#include <algorithm>
#include <vector>

namespace engine {

class Behaviour;

// The behaviours that asked for one callback, in the order they joined. Safe to change while it is
// being walked: removals leave a hole that is swept after the walk; additions wait for the next walk.
class BehaviourList {
 public:
  void Add(Behaviour* behaviour) { items_.push_back(behaviour); }
  void Remove(Behaviour* behaviour) {
    auto found = std::find(items_.begin(), items_.end(), behaviour);
    if (found == items_.end()) return;
    *found = nullptr;
    holes_ = true;
  }

  template <class Call>
  void ForEach(Call&& call) {
    const std::size_t count = items_.size();
    for (std::size_t i = 0; i < count; ++i)
      if (items_[i]) call(*items_[i]);
    if (holes_) {
      std::erase(items_, nullptr);
      holes_ = false;
    }
  }
  std::size_t size() const { return items_.size(); }

 private:
  std::vector<Behaviour*> items_;
  bool holes_ = false;
};

}  // namespace engine
