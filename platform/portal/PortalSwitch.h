#pragma once

#include "platform/Portal.h"

namespace murk {

// The portal the game is handed: every call goes to the client in use now, which the console may
// change between frames (a scriptable portal, the offline one, a portal server's address).
class PortalSwitch : public Portal {
 public:
  explicit PortalSwitch(Portal& first) : current_(&first) {}

  void Use(Portal& portal) { current_ = &portal; }
  Portal& current() const { return *current_; }

  void PortalNotify(const std::string& text) override { current_->PortalNotify(text); }
  void PortalNotify(const std::string& text, const engine::Picture& icon) override {
    current_->PortalNotify(text, icon);
  }
  void PortalCheckSession(std::function<void(PortalAnswer)> handler) override {
    current_->PortalCheckSession(std::move(handler));
  }
  void PortalUnlockTrophy(int id, std::function<void(bool)> callback) override {
    current_->PortalUnlockTrophy(id, std::move(callback));
  }
  void PortalAddScore(int value, const std::string& text, int table, const std::string& extraData,
                      std::function<void(bool)> callback) override {
    current_->PortalAddScore(value, text, table, extraData, std::move(callback));
  }
  void PortalShowSignIn() override { current_->PortalShowSignIn(); }
  void PortalShowTrophies() override { current_->PortalShowTrophies(); }
  void PortalShowLeaderboards() override { current_->PortalShowLeaderboards(); }

 private:
  Portal* current_;
};

}  // namespace murk
