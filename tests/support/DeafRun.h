#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/Prefs.h"
#include "platform/portal/LocalPortal.h"
#include "run/Deaf.h"
#include "support/RunScene.h"

namespace murk::testing {

// A deaf-mode scene ("Deaf" unless told, "VR Setup" say) with its run controller.
class DeafRun : public RunScene<Deaf> {
 public:
  explicit DeafRun(const std::vector<std::string>& before = {}, const std::string& sceneName = "Deaf",
                   std::vector<std::string> arguments = {})
      : RunScene(sceneName, before, std::move(arguments)) {}
};

}  // namespace murk::testing
