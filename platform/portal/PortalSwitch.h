#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/Portal.h"

namespace murk {

// The portal the game is handed: every call goes to the client in use now, which the console may
// change between frames (a scriptable portal, the offline one, a portal server's address).
class PortalSwitch : public Portal {
 public:
  explicit PortalSwitch(Portal& first) : current_(&first) {}

  void Use(Portal& portal) {
    current_ = &portal;
    ready_ = nullptr;
    for (auto& handler : std::exchange(waitingForNews_, {})) current_->PortalNewsAddresses(std::move(handler));
  }
  // A client that is not there yet (one still starting): the first call that reaches the portal asks
  // `ready` for it, which may wait for it, and it is in use from then on. Until then `current` is
  // the one before, which takes the notifications meanwhile: every client shows them on this device
  // alike (QueuedPortal), so they need not wait.
  // Meanwhile `nameMeanwhile` says who is signed in, as that client would.
  void UseOnFirstCall(std::function<Portal&()> ready, std::function<std::string()> nameMeanwhile = nullptr) {
    ready_ = std::move(ready);
    nameMeanwhile_ = std::move(nameMeanwhile);
  }
  Portal& current() const { return *current_; }

  void PortalNotify(const std::string& text) override { current_->PortalNotify(text); }
  void PortalNotify(const std::string& text, const engine::Picture& icon) override {
    current_->PortalNotify(text, icon);
  }
  void PortalCheckSession(std::function<void(PortalAnswer)> handler) override {
    Target().PortalCheckSession(std::move(handler));
  }
  void PortalUnlockTrophy(int id, std::function<void(bool)> callback) override {
    Target().PortalUnlockTrophy(id, std::move(callback));
  }
  void PortalAddScore(int value, const std::string& text, int table, const std::string& extraData,
                      std::function<void(bool)> callback) override {
    Target().PortalAddScore(value, text, table, extraData, std::move(callback));
  }
  std::string PortalSignedInName() const override {
    return ready_ && nameMeanwhile_ ? nameMeanwhile_() : current_->PortalSignedInName();
  }
  // The news asked for while the client is still to come waits for it without holding anything up.
  void PortalNewsAddresses(std::function<void(std::optional<PortalNews>)> handler) override {
    if (ready_)
      waitingForNews_.push_back(std::move(handler));
    else
      current_->PortalNewsAddresses(std::move(handler));
  }
  void PortalTableReplay(int table, const std::string& name,
                         std::function<void(std::optional<std::string>)> done) override {
    Target().PortalTableReplay(table, name, std::move(done));
  }
  void PortalShowSignIn() override { Target().PortalShowSignIn(); }
  void PortalShowTrophies() override { Target().PortalShowTrophies(); }
  void PortalShowLeaderboards() override { Target().PortalShowLeaderboards(); }

 private:
  Portal& Target() {
    if (ready_) Use(std::exchange(ready_, nullptr)());
    return *current_;
  }

  Portal* current_;
  std::function<Portal&()> ready_;
  std::function<std::string()> nameMeanwhile_;
  std::vector<std::function<void(std::optional<PortalNews>)>> waitingForNews_;
};

}  // namespace murk
