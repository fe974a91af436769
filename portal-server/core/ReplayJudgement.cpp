/*
 * Turns a verifier's report into a verdict on one posted score: the checks run in a fixed order
 * and the first that fails gives the reason. A missing field counts against the score, so silence
 * never proves anything.
 */
#include "portal-server/core/ReplayJudgement.h"

namespace portal {

std::optional<std::string> RefusalOf(const VerifierReport& report, int table, std::int32_t value) {
  if (!report.ran) return report.failure;
  const nlohmann::json& line = report.line;
  if (line.value("matches", false) != true) {
    const auto problem = line.find("problem");
    return "the replay does not play out as recorded" +
           (problem != line.end() && problem->is_string() ? ": " + problem->get<std::string>() : std::string());
  }
  // The default is true, so a report that lacks this field is refused rather than taken as
  // untouched.
  if (line.value("developer", true)) return "a developer command changed the run";
  const auto reached = line.find("reached");
  if (reached == line.end() || !reached->is_object()) return "the verifier reported no outcome";
  if (reached->value("won", false) != true) return "the run was not won";
  const auto score = reached->find("score");
  if (score == reached->end() || !score->is_number_integer()) return "the verifier reported no score";
  // Compared as 64-bit numbers: a reached score of 4294967301 is not cut down to 5 and taken for a
  // posted 5.
  if (score->get<std::int64_t>() != value)
    return "the run reached " + std::to_string(score->get<std::int64_t>()) + ", not " + std::to_string(value);
  // The game names the table its run counts on: the server keeps no list of the game's scenes.
  const auto runsTable = line.find("table");
  if (runsTable == line.end() || !runsTable->is_number_integer()) return "the verifier named no score table";
  if (runsTable->get<std::int64_t>() != table)
    return "the run counts on table " + std::to_string(runsTable->get<std::int64_t>()) + ", not " + std::to_string(table);
  return std::nullopt;
}

}  // namespace portal
