#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/assets/Picture.h"
#include "progress/ScoreTables.h"

namespace murk {

struct Host;

inline constexpr const char* kNewBestDeferredText = "You have a new highscore! It's saved until you sync...";
inline constexpr const char* kOnlyHighestText = "Only your highest score shall be uploaded...";
inline constexpr const char* kScoreUploadedText = "Your Score is uploaded successfully!";
inline constexpr const char* kScoreFailedText = "There was a problem while uploading your score...";

// The ceiling of timeLeft times the factor, the product taken in single precision; a product past
// the int range reads as its end, NaN as 0.
std::int32_t ScoreFor(float timeLeft, float factor);

// Keeps the best score, then asks the portal and, in its answer, submits a new best and awards the
// win trophies. Everything the answer needs is taken now, so it may arrive after the run's scene is gone.
void StoreAndSubmitScore(Host& host, const ModeScoring& mode, std::int32_t score, float timeLeft,
                         const engine::Picture& warning);

// The result of a score submission, from a run or from the menu's sync.
void ReportScoreResult(Host& host, bool stored, const engine::Picture& warning);

}  // namespace murk
