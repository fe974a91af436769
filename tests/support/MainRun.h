#pragma once

#include <string>
#include <utility>
#include <vector>

#include "run/Player.h"
#include "support/RunScene.h"

namespace murk::testing {

// "Main" with its normal-mode run controller.
class MainRun : public RunScene<Player> {
 public:
  explicit MainRun(const std::vector<std::string>& before = {}, std::vector<std::string> arguments = {})
      : RunScene("Main", before, std::move(arguments)) {}
};

}  // namespace murk::testing
