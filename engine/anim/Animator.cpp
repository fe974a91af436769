/*
 * Fires named triggers: each firing is recorded even when no reaction hangs on it, and matching
 * reactions run at once, in the order they were added.
 */
#include "engine/anim/Animator.h"

namespace engine {

void Animator::SetTrigger(const std::string& name) {
  fired_.push_back(name);
  for (const Named& named : reactions_)
    if (named.trigger == name && named.reaction) named.reaction();
}

void Animator::Describe(StateWriter& out) const {
  std::string all;
  for (const std::string& name : fired_) all += (all.empty() ? "" : ",") + name;
  out.Field("fired", all);
}

}  // namespace engine
