/*
 * Answers portal requests with a refusal or an empty value, without asking anyone. Handlers still
 * go through Answer, so they run from the main-thread queue and not inside the call, as with the
 * other clients. Notifications keep working through the inherited PortalNotify.
 */
#pragma once

#include "platform/portal/QueuedPortal.h"

namespace murk {

// No portal at all: nobody is ever signed in and nothing is ever accepted.
class OfflinePortal : public QueuedPortal {
 public:
  using QueuedPortal::QueuedPortal;

  // An empty answer, not false: false would still count as signed in.
  void PortalCheckSession(std::function<void(PortalAnswer)> handler) override { Answer(std::move(handler), PortalAnswer()); }
  void PortalUnlockTrophy(int, std::function<void(bool)> callback) override { Answer(std::move(callback), false); }
  void PortalAddScore(int, const std::string&, int, const std::string&, std::function<void(bool)> callback) override {
    Answer(std::move(callback), false);
  }
  std::string PortalSignedInName() const override { return {}; }
  void PortalNewsAddresses(std::function<void(std::optional<PortalNews>)> handler) override {
    Answer(std::move(handler), std::optional<PortalNews>());
  }
  void PortalTableReplay(int, const std::string&, std::function<void(std::optional<std::string>)> done) override {
    Answer(std::move(done), std::optional<std::string>());
  }
  void PortalShowSignIn() override {}
  void PortalShowTrophies() override {}
  void PortalShowLeaderboards() override {}
};

}  // namespace murk
