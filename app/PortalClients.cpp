/*
 * Decides which portal client answers the game and can swap it while the game runs, behind one
 * switch that callers keep a reference to. For the game's own portal, Choose only notes the data
 * folder; a frame's FollowOwnPortal or the first call through the switch later ends in
 * FinishOwnPortal. A set ownPortalDir_ marks that start as still pending, and the Use methods
 * settle it before they put another client in place. An outside server and the own one both go
 * through Connect, which builds the HTTP client and its windows.
 */
#include "app/PortalClients.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include "app/EmbeddedPortal.h"
#include "content/visuals/Palette.h"
#include "platform/portal/PortalAddress.h"
#include "progress/Scoring.h"
#include "progress/TrophyDescriptions.h"
#include "scenes/FocusRim.h"
#include "scenes/GazeControls.h"

namespace murk {
namespace {

// The address line of settings/portal.txt ("address URL"); nothing when there is none. A bad line
// gets one `portal:` log line and is left out.
std::optional<std::string> SettingsAddress(const std::filesystem::path& file, const PortalClients::LogSink& log) {
  // A file that cannot be opened yields no lines, so a missing settings file gives nothing and
  // logs nothing.
  std::ifstream in(file);
  std::string line;
  std::optional<std::string> found;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string key, address, more;
    if (!(words >> key) || key.front() == '#') continue;
    words >> address >> more;
    // A third word lands in `more` and makes the whole line bad, rather than being dropped
    // unnoticed.
    const std::optional<std::string> base = key == "address" && more.empty() ? PortalBaseAddress(address) : std::nullopt;
    // The last good address wins, and a bad line after it does not clear it.
    if (base)
      found = base;
    else
      log("portal: " + file.string() + ": \"" + line + "\" is not \"address\" and an http or https address; left out");
  }
  return found;
}

PortalWindowStyle GameStyle() {
  PortalWindowStyle style;
  style.text = palette::kBone;
  style.accent = palette::kBlood;
  style.addFocusRim = AddFocusRim;
  style.standBeforeTheGaze = StandBeforeTheGaze;
  style.pressByGaze = PressByGaze;
  return style;
}

std::vector<PortalTrophyText> TrophyTexts() {
  std::vector<PortalTrophyText> texts;
  for (const TrophyDescription& trophy : kTrophyDescriptions)
    texts.push_back({trophy.trophy.id, std::string(trophy.trophy.flag), trophy.name, trophy.earnedBy});
  return texts;
}

}  // namespace

// local_ is given the member log_, since the parameter has been moved from by then; log_ must stay
// declared before local_.
PortalClients::PortalClients(Prefs& prefs, Notifications& notifications, MainThreadQueue& results,
                             engine::SceneDirector& scenes, LogSink log)
    : prefs_(prefs),
      notifications_(notifications),
      results_(results),
      scenes_(scenes),
      log_(std::move(log)),
      offline_(notifications, results),
      local_(notifications, results, log_),
      switch_(offline_) {}

PortalClients::~PortalClients() = default;

void PortalClients::Choose(const std::optional<std::string>& option, bool headless, const Places& places) {
  if (option == "offline") return UseOffline();
  if (option) return UseHttp(*option);
  if (headless) {
    UseLocal();
    return;
  }
  if (const std::optional<std::string> address = SettingsAddress(places.settingsFile, log_)) return UseHttp(*address);
  // Its server's start-up (its libraries, its database) would hold up the window's first frame.
  ownPortalDir_ = places.dataDir;
  switch_.UseOnFirstCall(
      [this]() -> Portal& {
        // By the time this returns the switch holds the HTTP client or, on failure, the offline
        // one, so current() is where the waiting call goes.
        FinishOwnPortal();
        return switch_.current();
      },
      [this] { return RememberedName(prefs_); });
}

void PortalClients::StartOwnPortal() {
  // A valid future means a start is already under way, so repeated calls start one portal.
  if (ownPortalDir_ && !starting_.valid()) starting_ = EmbeddedPortal::StartAside(*ownPortalDir_);
}

void PortalClients::FollowOwnPortal() {
  if (starting_.valid() && starting_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) FinishOwnPortal();
}

void PortalClients::FinishOwnPortal() {
  if (!ownPortalDir_) return;
  // Makes sure there is a future to wait on when nobody asked for the start earlier; get() then
  // blocks until it is done.
  StartOwnPortal();
  EmbeddedPortal::Started started = starting_.get();
  // get() has emptied starting_, so with the folder still set the next call would start a second
  // portal.
  ownPortalDir_.reset();
  own_ = std::move(started.portal);
  if (!own_) {
    log_("portal: the game's own portal cannot start (" + started.error + "); playing offline");
    switch_.Use(offline_);
    return;
  }
  Connect(own_->address());
}

LocalPortal& PortalClients::UseLocal() {
  // Left pending, the own portal would be put in use by a later FollowOwnPortal, over the client
  // picked here.
  FinishOwnPortal();
  switch_.Use(local_);
  return local_;
}

void PortalClients::UseOffline() {
  FinishOwnPortal();
  switch_.Use(offline_);
}

void PortalClients::UseHttp(const std::string& base) {
  FinishOwnPortal();
  Connect(base);
}

void PortalClients::Connect(const std::string& base) {
  // A client replaced keeps living: answers it posted may still be waiting for their frame.
  if (http_) retired_.push_back(std::move(http_));
  http_ = std::make_unique<HttpPortal>(base, prefs_, notifications_, results_, log_);
  http_->SetReplayFinder(replayFinder_);
  std::vector<PortalTableTitle> tables = {{kNormalScoring.table, "Normal mode"},
                                          {kDeafScoring.table, "Deaf and VR modes"}};
  windows_ = std::make_unique<PortalWindows>(scenes_, *http_, *http_, prefs_, GameStyle(), TrophyTexts(), std::move(tables));
  windows_->WatchRowsWith(keptRuns_);
  http_->SetWindowOpener([windows = windows_.get()](PortalWindowKind window) { windows->Open(window); });
  // Comes last, so the switch turns to a client that already has its replay finder and window
  // opener.
  switch_.Use(*http_);
}

void PortalClients::FindReplaysWith(HttpPortal::ReplayFinder finder) {
  replayFinder_ = std::move(finder);
  if (http_) http_->SetReplayFinder(replayFinder_);
}

void PortalClients::WatchRowsWith(KeptRuns& runs) {
  // Only the pointer is kept, for windows made by a later Connect, so `runs` must outlive them.
  keptRuns_ = &runs;
  if (windows_) windows_->WatchRowsWith(keptRuns_);
}

std::string PortalClients::OpenWindow() const { return windows_ ? windows_->OpenWindow() : "none"; }

}  // namespace murk
