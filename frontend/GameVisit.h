#pragma once

namespace murk {

// What the game keeps for one visit, from its start to its quit, and never stores: each menu of
// the visit is handed the same one.
struct GameVisit {
  // "You're not signed in!" was shown in this visit; a check that finds the player signed in
  // clears it, so that signing out is told again.
  bool toldNotSignedIn = false;
};

}  // namespace murk
