/*
 * Replays a recorded run in a headless game and compares the result it reaches with the one stored
 * in the file. The report gains fields step by step, and every way out goes through Report, so an
 * early failure still prints what was gathered up to then.
 */
#include "app/replay/VerifyReplay.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "app/replay/ReplayRun.h"
#include "app/replay/ReplayShelf.h"
#include "app/replay/RunRecorder.h"
#include "engine/core/PrivateFiles.h"
#include "progress/ReplayFile.h"

namespace murk {
namespace {

nlohmann::json Described(const ReplayResult& result) {
  return {{"won", result.won}, {"timeLeft", result.timeLeft}, {"score", result.score}, {"trophies", result.trophies}};
}

// Only the game's errors go out, on the standard error: the standard output holds the one line.
void ErrorsOnly(std::string_view line) {
  if (!line.starts_with("error: ")) return;
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
}

int Report(const Console::Output& print, nlohmann::json report, bool matches, const std::string& problem) {
  // The report is taken by value, so these additions stay out of the caller's copy.
  report["matches"] = matches;
  if (!problem.empty()) report["problem"] = problem;
  print(report.dump());
  return matches ? 0 : 1;
}

}  // namespace

int VerifyReplay(const std::filesystem::path& file, const Console::Output& print) {
  nlohmann::json report = {{"file", file.string()}};
  std::string problem;
  const std::optional<Replay> replay = ReadReplayFile(file, problem);
  if (!replay) return Report(print, report, false, problem);
  report["recorded"] = Described(replay->result);
  report["scene"] = replay->header.scene;
  // The server takes the table from here: it keeps no list of the game's scenes.
  if (RunLevelOf(replay->header.scene)) report["table"] = PortalTableOf(replay->header.scene);
  report["developer"] = replay->header.developer;
  report["build"] = replay->header.build;
  // Checked before a folder or a game is made; the recorded result and the header's fields are
  // already in the report.
  if (problem = ReplayMismatch(*replay); !problem.empty()) return Report(print, report, false, problem);
  std::error_code error;
  const std::filesystem::path dataDir =
      engine::CreatePrivateTempFolder(std::filesystem::temp_directory_path(error) / "murkhalls-verify", error);
  if (error) return Report(print, report, false, "no private folder for the store: " + error.message());
  std::optional<ReplayResult> reached;
  std::size_t played = 0;
  {
    // The block ends the run and then the game before the folder they used is removed.
    Game game(ReplayOptions(*replay, Options{.headless = true}, dataDir), ErrorsOnly);
    ReplayRun run(game, *replay);
    while (!run.reached() && run.Step()) {
    }
    // Copied out here because `run` ends with the block.
    reached = run.reached();
    played = run.frame();
    game.engine().scenes().Unload();
  }
  // A failure to remove the folder lands in `error` and does not change the verdict.
  std::filesystem::remove_all(dataDir, error);
  report["frames"] = played;
  report["reached"] = reached ? Described(*reached) : nlohmann::json(nullptr);
  // A run that ends with another result gives false without a problem text: "reached" and
  // "recorded" show the difference.
  const bool matches = reached && *reached == replay->result;
  if (!reached) problem = "the run did not end within the replay's frames";
  return Report(print, report, matches, problem);
}

}  // namespace murk
