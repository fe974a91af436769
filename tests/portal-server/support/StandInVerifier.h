#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace portal::testing {

// A stand-in for the game's verifier: a script that prints the report the replay's text holds, with a
// few replays that make it misbehave: "sleep" (past any limit), "crash" (a segmentation fault),
// "where" (its home, an environment variable of ours and its networks), and "slow" before a report
// (the report two seconds later).
std::string StandInVerifier();

// The report of a run that played out as recorded, untouched by developer commands.
nlohmann::json StandInReport(int score, int table = 0, bool won = true);

}  // namespace portal::testing
