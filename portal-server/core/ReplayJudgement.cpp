#include "portal-server/core/ReplayJudgement.h"

#include <array>
#include <string_view>
#include <utility>

#include "progress/ScoreTables.h"

namespace portal {

namespace {

// The run scenes and the table their runs count on.
constexpr std::array<std::pair<std::string_view, int>, 3> kTableOfScene = {
    {{"Main", murk::kNormalScoring.table}, {"Deaf", murk::kDeafScoring.table}, {"VR", murk::kDeafScoring.table}}};

std::optional<int> TableOfScene(const nlohmann::json& scene) {
  if (!scene.is_string()) return std::nullopt;
  for (const auto& [name, table] : kTableOfScene)
    if (scene.get<std::string>() == name) return table;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> RefusalOf(const VerifierReport& report, int table, std::int32_t value) {
  if (!report.ran) return report.failure;
  const nlohmann::json& line = report.line;
  if (line.value("matches", false) != true) {
    const auto problem = line.find("problem");
    return "the replay does not play out as recorded" +
           (problem != line.end() && problem->is_string() ? ": " + problem->get<std::string>() : std::string());
  }
  if (line.value("developer", true)) return "a developer command changed the run";
  const auto reached = line.find("reached");
  if (reached == line.end() || !reached->is_object()) return "the verifier reported no outcome";
  if (reached->value("won", false) != true) return "the run was not won";
  const auto score = reached->find("score");
  if (score == reached->end() || !score->is_number_integer()) return "the verifier reported no score";
  if (score->get<std::int64_t>() != value)
    return "the run reached " + std::to_string(score->get<std::int64_t>()) + ", not " + std::to_string(value);
  const auto sceneTable = TableOfScene(line.value("scene", nlohmann::json()));
  if (!sceneTable) return "the run's scene does not count on a score table";
  if (*sceneTable != table) return "the run counts on table " + std::to_string(*sceneTable) + ", not " + std::to_string(table);
  return std::nullopt;
}

}  // namespace portal
