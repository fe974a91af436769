#include "run/RunController.h"

#include "run/Deaf.h"
#include "run/Player.h"

namespace murk {
namespace {

// Both controllers keep the whole contract; the hud's and the console's mode checks tell them apart.
static_assert(RunController<Player>);
static_assert(RunController<Deaf>);
static_assert(StrikesFromBehind<Player> && !StrikesFromBehind<Deaf>);
static_assert(HasPauseControl<Deaf> && !HasPauseControl<Player>);
static_assert(!RunController<engine::Behaviour>);

}  // namespace
}  // namespace murk
