/*
 * Runs the news panel through coroutines: one asks the portal for addresses if the scene has none,
 * the other downloads the text and then the picture. Several news routines can run side by side,
 * because Retry and Reload each start a new one without stopping the others. They share `retries`
 * and `gaveUp_`, so each must look at `gaveUp_` again after every wait before it touches the
 * panel.
 */
#include "frontend/Oxa_News.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/StateWriter.h"
#include "engine/routine/Waits.h"
#include "engine/scene/SceneObject.h"
#include "frontend/NewsText.h"
#include "platform/Application.h"
#include "platform/Host.h"
#include "platform/Portal.h"
#include "platform/Prefs.h"
#include "platform/WebClient.h"
#include "progress/Keys.h"

namespace murk {
namespace {

// Restarts allowed; the failure after the last one gives up.
constexpr std::int32_t kMostRetries = 10;
// A restart waits a little, longer each time, so a failing server is not asked again at once: 0.25 s
// before the first, doubling to at most 2 s (real seconds, going on while paused).
constexpr double kFirstRestartDelay = 0.25;
constexpr double kLongestRestartDelay = 2.0;

// With 0, 1, 2 and 3 restarts so far the delay is 0.25, 0.5, 1 and 2 s, and it stays at 2 s from
// there on. The cap of 8 on the exponent only keeps the number small before the limit applies.
double RestartDelay(std::int32_t restartsSoFar) {
  return std::min(std::ldexp(kFirstRestartDelay, std::min(restartsSoFar, 8)), kLongestRestartDelay);
}
constexpr std::size_t kNewsFields = 5;

void SetText(const engine::Ref<engine::Label>& label, std::string text) {
  if (label) label->text = std::move(text);
}

}  // namespace

void Oxa_News::OnStart() { StartRoutine(OxaNewsLink.empty() && imageLink.empty() ? PortalNewsRoutine() : NewsRoutine()); }

engine::Routine Oxa_News::PortalNewsRoutine() {
  const engine::Completion<std::optional<PortalNews>> asked;
  host_->portal.PortalNewsAddresses([asked](std::optional<PortalNews> news) { asked.Complete(std::move(news)); });
  const std::optional<PortalNews> news = co_await asked;
  // Offline: no news to fetch, and nothing to retry.
  if (!news) {
    GiveUp();
    co_return;
  }
  // Reload takes filled addresses as the sign that the portal has answered, so they are set before
  // the news routine starts.
  OxaNewsLink = news->text;
  imageLink = news->picture;
  // A host set in the scene wins over the portal's.
  if (newsHost.empty()) newsHost = news->host;
  StartRoutine(NewsRoutine());
}

engine::Routine Oxa_News::NewsRoutine(double delay) {
  if (delay > 0) {
    ++restartsWaiting_;
    co_await engine::RealSeconds(delay);
    // Lowered before the test below, so a routine that stops there is no longer counted as
    // waiting.
    --restartsWaiting_;
    if (gaveUp_) co_return;
  }
  // 1. Text stage.
  const Download text = co_await host_->web.DownloadText(OxaNewsLink);
  // Another routine may have spent the last restart during the download; going on would write over
  // the failure texts.
  if (gaveUp_) co_return;
  // When Retry returns true this routine still goes on to the picture, so one routine whose two
  // downloads both fail uses up two restarts.
  if (!text.ok && !Retry(text, "text")) co_return;
  if (text.ok) ShowNews(text.text);
  // 2. Picture stage: also after a failed text stage.
  const Download picture = co_await host_->web.DownloadPicture(imageLink);
  if (gaveUp_) co_return;
  if (!picture.ok && !Retry(picture, "picture")) co_return;
  if (picture.ok && NewsPic) NewsPic->pixels = picture.picture;
}

bool Oxa_News::Retry(const Download& failed, const char* stage) {
  // The count is tested before it is raised, so 0 to 10 pass, which makes eleven restarts. The
  // delay also uses the old count, so the first restart waits 0.25 s.
  if (retries <= kMostRetries) {
    StartRoutine(NewsRoutine(RestartDelay(retries)));
    ++retries;
    return true;
  }
  log().Info("news: the " + std::string(stage) + " download failed (" + failed.error + ") after " + std::to_string(retries) + " restarts; giving up");
  GiveUp();
  return false;
}

void Oxa_News::GiveUp() {
  ShowFailure();
  // Stops the routines still waiting or downloading as soon as they resume, and makes Reload and
  // FollowLink do nothing from here on.
  gaveUp_ = true;
  object().Destroy();
}

void Oxa_News::ShowNews(const std::string& body) {
  newsString = SplitNewsFields(body);
  const auto field = [this](std::size_t index) -> const std::string* {
    return index < newsString.size() ? &newsString[index] : nullptr;
  };
  // The split yields at least one field, so field 0 needs no null check. It identifies the news:
  // once stored, the same news does not open the panel again.
  if (*field(0) != host_->prefs.GetString(keys::kNewsKey)) {
    if (newsPanel) newsPanel->SetActive(true);
    host_->prefs.SetString(keys::kNewsKey, *field(0));
  }
  // A shorter text fills what it has; the rest of the panel stays as it was.
  if (newsString.size() < kNewsFields)
    log().Info("news: the news text has " + std::to_string(newsString.size()) + " of its 5 fields; the rest stay as they were");
  // A text of three fields sets the title and the news text, and leaves the link's caption and
  // `newsLink` alone.
  if (const std::string* value = field(1)) SetText(title, *value);
  if (const std::string* value = field(2)) SetText(newsText, *value);
  if (const std::string* value = field(3)) SetText(newsLinkTitle, *value);
  if (const std::string* value = field(4)) newsLink = *value;
}

void Oxa_News::ShowFailure() {
  SetText(title, "Failed Loading News Title...");
  SetText(newsLinkTitle, "Failed Loading Link...");
  SetText(newsText, "Failed Loading News; Even after 10 tries, still can't fetch news from " +
                        (newsHost.empty() ? std::string("the game's portal") : newsHost) +
                        ". Please check your internet connection or give this game access to internet. If problem "
                        "remains, You can always visit game's devlog at " +
                        devlogHost + " or " + portalHost + " to get the latest news!");
}

// Leaves `retries` as it is, so a reload by hand gets no fresh budget: its failures count together
// with the earlier ones.
void Oxa_News::Reload() {
  if (gaveUp_) return;
  SetText(title, "Loading News Title...");
  SetText(newsText, "Loading News, Please wait...");
  SetText(newsLinkTitle, "Loading News Link...");
  if (NewsPic) {
    NewsPic->picture = LoadingPic;
    // Drops the downloaded picture, so Describe reports `pictureSet` as false until the next one
    // arrives.
    NewsPic->pixels.reset();
  }
  // Still asking the portal where its news is: that routine loads it.
  if (!OxaNewsLink.empty() || !imageLink.empty()) StartRoutine(NewsRoutine());
}

void Oxa_News::FollowLink() {
  if (!gaveUp_ && !newsLink.empty()) host_->app.OpenAddress(newsLink);
}

void Oxa_News::Describe(engine::StateWriter& out) const {
  out.Field("OxaNewsLink", OxaNewsLink);
  out.Field("imageLink", imageLink);
  out.Field("title", title ? title->text : "");
  out.Field("newsText", newsText ? newsText->text : "");
  out.Field("newsLinkTitle", newsLinkTitle ? newsLinkTitle->text : "");
  out.Field("newsFields", static_cast<int>(newsString.size()));
  out.Field("newsLink", newsLink);
  out.Field("retries", retries);
  out.Field("restartsWaiting", restartsWaiting_);
  out.Field("pictureSet", NewsPic && NewsPic->pixels != nullptr);
}

}  // namespace murk
