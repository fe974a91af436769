#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/portal/QueuedPortal.h"

namespace murk {

// A scriptable portal for tests and the console. It remembers what was asked of it.
class LocalPortal : public QueuedPortal {
 public:
  enum class Mode {
    SignedIn,       // answer true; unlocks and scores accepted
    SignedInFalse,  // answer false (still counts as signed in); accepted
    SignedOut,      // no answer; unlocks and scores refused
    Failing,        // answer true; unlocks and scores refused
  };
  struct Score {
    int value;
    std::string text;
    int table;
    std::string extraData;
  };
  using LogSink = std::function<void(std::string_view)>;

  LocalPortal(Notifications& notifications, MainThreadQueue& results, LogSink log);

  void SetMode(Mode mode) { mode_ = mode; }
  // The news it names (none at first).
  void SetNews(std::optional<PortalNews> news) { news_ = std::move(news); }
  Mode mode() const { return mode_; }
  // Every call, accepted or refused, in the order made.
  struct Unlock {
    int id;
    bool accepted;
  };
  struct ScoreCall {
    Score score;
    bool accepted;
  };
  const std::vector<Unlock>& unlockCalls() const { return unlockCalls_; }
  const std::vector<ScoreCall>& scoreCalls() const { return scoreCalls_; }
  // The accepted ones.
  const std::vector<int>& unlocked() const { return unlocked_; }
  const std::vector<Score>& scores() const { return scores_; }

  void PortalCheckSession(std::function<void(PortalAnswer)> handler) override;
  void PortalUnlockTrophy(int id, std::function<void(bool)> callback) override;
  void PortalAddScore(int value, const std::string& text, int table, const std::string& extraData,
                      std::function<void(bool)> callback) override;
  // "Tester" while it answers true.
  std::string PortalSignedInName() const override {
    return mode_ == Mode::SignedIn || mode_ == Mode::Failing ? "Tester" : "";
  }
  void PortalNewsAddresses(std::function<void(std::optional<PortalNews>)> handler) override {
    Answer(std::move(handler), news_);
  }
  // It keeps no replays.
  void PortalTableReplay(int, const std::string&, std::function<void(std::optional<std::string>)> done) override {
    Answer(std::move(done), std::optional<std::string>());
  }
  void PortalShowSignIn() override { log_("portal: the sign-in window opens"); }
  void PortalShowTrophies() override { log_("portal: the trophy window opens"); }
  void PortalShowLeaderboards() override { log_("portal: the score table window opens"); }

 private:
  bool accepts() const { return mode_ == Mode::SignedIn || mode_ == Mode::SignedInFalse; }

  LogSink log_;
  Mode mode_ = Mode::SignedOut;
  std::optional<PortalNews> news_;
  std::vector<int> unlocked_;
  std::vector<Score> scores_;
  std::vector<Unlock> unlockCalls_;
  std::vector<ScoreCall> scoreCalls_;
};

}  // namespace murk
