#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/portal/PortalAccount.h"
#include "platform/portal/http/PortalWire.h"
#include "platform/portal/QueuedPortal.h"

namespace murk {

class Prefs;

// The client's own key in the store: the remembered sign-in, the session token only. The game never
// reads it; the menu's erase-all removes it with every other key.
inline constexpr std::string_view kPortalSessionKey = "PortalSession";
// The remembered sign-in's name, as the portal spells it.
inline constexpr std::string_view kPortalNameKey = "PortalName";
// The name of the sign-in remembered in the store; empty when there is none.
std::string RememberedName(const Prefs& prefs);

// The client's notice, once, when a request of the game's fails because the sign-in has ended.
inline constexpr const char* kSignInEndedText = "Your sign-in has ended: sign in again in the menu.";

// The portal client over HTTP. The remembered sign-in is read from the store at every request, so an
// erase-all signs the player out at once. Its windows are opened by whoever stands behind `windows`.
class HttpPortal : public QueuedPortal, public PortalAccount {
 public:
  using LogSink = PortalWire::LogSink;

  HttpPortal(std::string base, Prefs& prefs, Notifications& notifications, MainThreadQueue& results, LogSink log,
             HttpLimits limits = PortalWire::DefaultLimits());

  void PortalCheckSession(std::function<void(PortalAnswer)> handler) override;
  void PortalUnlockTrophy(int id, std::function<void(bool)> callback) override;
  void PortalAddScore(int value, const std::string& text, int table, const std::string& extraData,
                      std::function<void(bool)> callback) override;
  std::string PortalSignedInName() const override { return SignedInName(); }
  void PortalNewsAddresses(std::function<void(std::optional<PortalNews>)> handler) override;
  void PortalTableReplay(int table, const std::string& name,
                         std::function<void(std::optional<std::string>)> done) override {
    wire_.TableReplay(table, name, std::move(done));
  }
  void PortalShowSignIn() override { Show(PortalWindowKind::SignIn); }
  void PortalShowTrophies() override { Show(PortalWindowKind::Trophies); }
  void PortalShowLeaderboards() override { Show(PortalWindowKind::ScoreTables); }

  // What a score goes with: the bytes of the kept replay of the run that reached it ("" when none is
  // kept), or nothing at all when the only runs kept that reached it were changed by a developer
  // command, whose scores are never sent.
  struct ScoreProof {
    std::string replay;
    bool heldBack = false;
  };
  using ReplayFinder = std::function<ScoreProof(int table, std::int32_t value)>;
  // What finds the replay a score is sent with; without one, scores go without.
  void SetReplayFinder(ReplayFinder finder) { replayFinder_ = std::move(finder); }

  // What opens the windows (the game's UI); without one, asking for a window only logs.
  void SetWindowOpener(std::function<void(PortalWindowKind)> opener) { opener_ = std::move(opener); }

  void SignIn(const std::string& name, const std::string& password,
              std::function<void(PortalSignInResult)> done) override;
  void CreateAccount(const std::string& name, const std::string& password,
                     std::function<void(PortalSignInResult)> done) override;
  void SignOut(std::function<void(bool)> done) override;
  std::string SignedInName() const override;
  bool sessionEnded() const override { return sessionEnded_; }
  void Trophies(std::function<void(std::optional<std::vector<PortalTrophyState>>)> done) override;
  void TableTop(int table, std::function<void(std::optional<PortalTableTop>)> done) override;

  const std::string& base() const { return wire_.base(); }

 private:
  std::string Token() const;
  void Show(PortalWindowKind window);
  void Remember(const std::string& token, const std::string& name);
  // After a failed request of the game's: the notice, when the sign-in has ended and it is not told yet.
  void TellIfSessionEnded();

  Prefs& prefs_;
  LogSink log_;
  std::function<void(PortalWindowKind)> opener_;
  ReplayFinder replayFinder_;
  bool sessionEnded_ = false;
  bool endedTold_ = false;
  PortalWire wire_;
};

}  // namespace murk
