#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "progress/Replay.h"

namespace murk {

class Prefs;

// Watches the run controller of a run scene for the frame its run ends, and says what it reached:
// won or lost, the time left, the score and the trophies earned (those whose flag the run set, and
// the win trophies the time left qualifies for, which the portal may still be asked about).
class RunOutcome {
 public:
  // A run about to start with the store as it is now.
  void Begin(const Prefs& prefs);
  // After a frame: the outcome in the frame the run ends, nothing before or after it.
  std::optional<ReplayResult> AfterFrame(engine::Scene& scene, const Prefs& prefs);

 private:
  engine::Ref<engine::Behaviour> controller_;
  std::vector<std::string> earnedBefore_;
  bool reported_ = false;
};

}  // namespace murk
