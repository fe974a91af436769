/*
 * Builds the statistics text once, at start, from the stored counters and two trophy flags; later
 * changes to the store do not reach the label. The two flag answers are kept as members because
 * Describe reports them as well.
 */
#include "frontend/Statistics.h"

#include "engine/scene/Scene.h"
#include "platform/Host.h"
#include "platform/Portal.h"
#include "platform/Prefs.h"
#include "progress/Keys.h"
#include "progress/Trophies.h"

namespace murk {
namespace {

const char* YesOrNo(const Prefs& prefs, std::string_view flag) { return IsSet(prefs, flag) ? "Yes" : "No"; }

}  // namespace

void Statistics::OnStart() {
  const Prefs& prefs = host_->prefs;
  admiredTheView = YesOrNo(prefs, trophies::kCheckingView.flag);
  murkhallsResident = YesOrNo(prefs, trophies::kNoob.flag);
  std::string text = "Highscore: " + std::to_string(prefs.GetInt(keys::kBestScore));
  text += "\nHighscore (Deaf mode or VR): " + std::to_string(prefs.GetInt(keys::kBestScoreDeaf));
  text += "\nTimes Played (Any Mode): " + std::to_string(prefs.GetInt(keys::kTimesPlayed));
  text += "\nSeen Friends: " + std::to_string(prefs.GetInt(keys::kFriendSeen));
  text += "\nTimes Drowned in Nightmare: " + std::to_string(prefs.GetInt(keys::kLost));
  text += "\nMurkhalls Enthusiast: " + admiredTheView;
  text += "\nMurkhalls Resident: " + murkhallsResident;
  // Only the label is optional: without it the two answers are still filled in for Describe.
  if (stats) stats->text = std::move(text);
}

// Only shows the notice. The erasing is done by the menu's ClearData, and the statistics text on
// screen is not rebuilt here.
void Statistics::CheckStats() { host_->portal.PortalNotify("Local Save Data is Deleted..."); }

void Statistics::Describe(engine::StateWriter& out) const {
  out.Field("admiredTheView", admiredTheView);
  out.Field("murkhallsResident", murkhallsResident);
}

}  // namespace murk
