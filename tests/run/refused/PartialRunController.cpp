// Built only by the test that expects it to be refused: a run controller with what the countdown
// touches and nothing more must not get as far as the countdown.
#include "engine/scene/Behaviour.h"
#include "run/Countdown.h"

namespace murk {

class PartialRunController : public engine::Cloneable<PartialRunController, engine::Behaviour> {
 public:
  engine::Ref<engine::Label> timerText;
  float timerTime = 300;
  std::int32_t timerTimeInt = 0;

  void EveryFrame() override { CountDown(*this, 0.25f); }
  std::string_view kind() const override { return "PartialRunController"; }
};

}  // namespace murk
