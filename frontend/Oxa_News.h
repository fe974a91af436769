#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Picture.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"

namespace murk {

struct Download;
struct Host;

// The menu's news panel controller. When the scene starts it downloads the news text, then the news
// picture, and fills the panel with them; with no addresses set in the scene it takes them from the
// portal the game talks to (and, offline, shows the failure texts at once); new news (judged by "NewsKey") opens the panel. A failed
// download restarts the whole download after a short delay that grows with each restart, with a budget of
// 11 restarts shared by every routine; the twelfth failure gives up: the panel shows the failure texts and
// this object is destroyed, while the panel, which must be an object apart, stays.
class Oxa_News : public engine::Cloneable<Oxa_News, engine::Behaviour> {
 public:
  explicit Oxa_News(Host& host) : host_(&host) {}

  // Set up in the scene; empty: the portal's.
  std::string OxaNewsLink;
  std::string imageLink;
  engine::Ref<engine::SceneObject> newsPanel;
  engine::Ref<engine::Label> title;
  engine::Ref<engine::Label> newsText;
  engine::Ref<engine::Label> newsLinkTitle;
  engine::Ref<engine::RawImage> NewsPic;
  engine::Picture LoadingPic;
  // The host names the failure text gives: the news server (empty: the portal's), the makers'
  // devlog, the portal page.
  std::string newsHost;
  std::string devlogHost;
  std::string portalHost;

  // Run state.
  std::vector<std::string> newsString;
  std::string newsLink;
  std::int32_t retries = 0;

  // Start-up: the first news routine.
  void OnStart() override;
  // The reload control: loading texts and picture, then one more news routine beside any running.
  void Reload();
  // The link control: opens newsLink (only http and https; nothing before a news text arrived).
  void FollowLink();
  // Restarts waiting out their delay (the console's `news wait` steps frames through them).
  int restartsWaiting() const { return restartsWaiting_; }

  std::string_view kind() const override { return "Oxa_News"; }
  void Describe(engine::StateWriter& out) const override;

 private:
  // The text stage, then the picture stage; a restart first waits `delay` real seconds.
  engine::Routine NewsRoutine(double delay = 0);
  // Asks the portal where its news is, then starts the news routine there.
  engine::Routine PortalNewsRoutine();
  void GiveUp();
  // The retry rule, at a failed download. Returns false once the budget is spent.
  bool Retry(const Download& failed, const char* stage);
  void ShowNews(const std::string& body);
  void ShowFailure();

  Host* host_;
  bool gaveUp_ = false;
  int restartsWaiting_ = 0;
};

}  // namespace murk
